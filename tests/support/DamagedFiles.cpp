#include "support/DamagedFiles.h"

#include "platform/Cp1251.h"

namespace qx {
namespace {

// The dictionary as every card file starts, long enough to need more than 48 bytes of a block.
const Card kDictionary = {{"К"_cp, "Код"_cp},
                          {"В"_cp, "Востребованность"_cp},
                          {"И"_cp, "Исправление"_cp},
                          {"З"_cp, "Занятость"_cp}};

std::function<void(std::string&)> SetTo(std::int32_t at, Link which, std::int32_t value) {
  return [=](std::string& bytes) { SetLink(bytes, at, which, value); };
}

}  // namespace

std::vector<Card> MakeBaseFile(const CardWriter& file) {
  const std::vector<Card> cards = {kDictionary,
                                   {{"К"_cp, "1"}},
                                   {{"К"_cp, "2"}, {"ПРМ"_cp, std::string(150, 'b')}},
                                   {{"К"_cp, "3"}}};
  for (const Card& card : cards) file.add(card);
  file.store(file.add({{"К"_cp, "4"}}), {});  // its block 768 goes to the free chain
  return cards;
}

std::vector<DamagedFile> DamagedFiles() {
  const std::vector<std::size_t> all = {0, 1, 2, 3};
  return {
      // The last card's first block claims to follow a block of B.
      {"PrevBlockIntoAnotherCard", SetTo(640, Link::PrevBlock, 512), all},
      // The last card claims to be the first.
      {"PrevRecordZero", SetTo(640, Link::PrevRecord, 0), all},
      // The free chain runs on into the middle of B.
      {"FreeChainIntoACard", SetTo(768, Link::NextBlock, 512), all},
      {"FreeChainLoops", SetTo(768, Link::NextBlock, 768), all},
      // A free block that no longer links back into the free chain.
      {"StaleFreeBlockHeader", SetTo(768, Link::PrevBlock, 512), all},
      // A delete of B that stopped after A was linked to C, before C's back link was.
      {"StaleBackLinkAfterADelete", SetTo(256, Link::NextRecord, 640), {0, 1, 3}},
      {"RecordListLoops", SetTo(640, Link::NextRecord, 256), all},
      {"RecordListLeavesTheFile", SetTo(640, Link::NextRecord, 100'000), all},
      // A copy cut short, inside the last block.
      {"CutShort", [](std::string& bytes) { bytes.resize(bytes.size() - 50); }, all},
      // A header whose block size is not the one the file was written with.
      {"BlockSizeChanged",
       [](std::string& bytes) { StoreInt32LE(64, bytes.data() + kBlockSizeOffset); }, all},
  };
}

void PrintTo(const DamagedFile& damaged, std::ostream* out) {
  *out << damaged.name;
}

}  // namespace qx
