/*
 * Builds the card scenarios declared in the header. Each scenario has a setup that writes cards
 * through a CardWriter, a kind, and an operation to run later on the open base. Positions are
 * block offsets (128, 256, ...). Storing an empty card at a position deletes that card, and
 * storing a shorter card there frees its trailing blocks onto the free chain.
 */
#include "CardScenarios.h"

#include "platform/Cp1251.h"

namespace qx {
namespace {

const Card kOne = {{"К"_cp, "1"}};
const Card kOther = {{"К"_cp, "2"}, {"ФМ"_cp, "Петров"_cp}};
const Card kTwoBlocks = CardWithStream(200, 'd');

std::function<bool(TQXBase&)> AddOf(const Card& card) {
  // The card is captured by value, so the operation does not depend on the caller's card still
  // existing when it runs later.
  return [card](TQXBase& base) { return AddTo(base, card); };
}

std::function<bool(TQXBase&)> StoreOf(std::int32_t at, const Card& card) {
  return [at, card](TQXBase& base) { return StoreAt(base, at, card); };
}

// 128: one block; 256, 384, 512: three blocks; 640: one block.
void ThreeCards(const CardWriter& file) {
  file.add(kOne);
  file.add(ThreeBlocks('a'));
  file.add(kOther);
}

}  // namespace

Card ThreeBlocks(char fill) {
  Card card = {{"К"_cp, std::string(1, fill)}};
  // The code plus eight fields of 25 fill characters make the card span three blocks; because
  // every value uses the fill, old and new versions differ.
  for (char n = '1'; n <= '8'; ++n) {
    card.emplace_back("Н"_cp + std::string(1, n), std::string(25, fill));
  }
  return card;
}

std::vector<CardScenario> CardScenarios() {
  using K = OperationKind;
  // The fields are the same as ThreeBlocks('a') except for the code, so the kRecode scenario
  // changes only the code.
  Card recoded = ThreeBlocks('a');
  recoded.front().second = "77";
  return {
      {"add, appending a block", K::kAdd,
       [](const CardWriter& file) {
         file.add(kOne);
         file.add(kTwoBlocks);
       },
       AddOf(kOther)},
      {"add three blocks: two from the free chain, one appended", K::kAdd,
       [](const CardWriter& file) {
         file.add(kOne);
         // Shrinking the three-block card to kOther's single block frees its last two blocks.
         file.store(file.add(ThreeBlocks('a')), kOther);  // free chain: 384, 512
       },
       AddOf(ThreeBlocks('n'))},
      {"add into a file without cards, taking its last free block", K::kAdd,
       [](const CardWriter& file) { file.store(file.add(kOne), {}); }, AddOf(kOther)},
      {"change a one-block card in place", K::kSameSize, ThreeCards, StoreOf(640, kOne)},
      {"grow from one block to three: one free block, one appended", K::kGrow,
       [](const CardWriter& file) {
         file.add(kOne);
         // The two-block card shrinks to one block, which frees 384; the next add would then reuse
         // that block before the grow.
         file.store(file.add(kTwoBlocks), kOther);  // free chain: 384
         file.add(kOther);
       },
       StoreOf(128, ThreeBlocks('n'))},
      {"shrink from three blocks to one", K::kShrink, ThreeCards, StoreOf(256, kOne)},
      // Block 0 is both the record before the card and the head of the free chain.
      {"shrink the first card from three blocks to one", K::kShrink,
       [](const CardWriter& file) { file.add(ThreeBlocks('a')); }, StoreOf(128, kOne)},
      {"rewrite three blocks in place", K::kSameSize, ThreeCards,
       StoreOf(256, ThreeBlocks('n'))},
      {"give a three-block card a new code", K::kRecode, ThreeCards, StoreOf(256, recoded)},
      {"delete a middle card", K::kDelete, ThreeCards, StoreOf(256, {})},
      {"delete the last card", K::kDelete, ThreeCards, StoreOf(640, {})},
      {"delete the first card while the free chain is empty", K::kDelete,
       [](const CardWriter& file) {
         // Nothing is ever deleted here, so the free chain is empty when the first card is
         // removed.
         file.add(kTwoBlocks);
         file.add(kOne);
       },
       StoreOf(128, {})},
  };
}

}  // namespace qx
