/*
 * Writes each herd twice, as a SQLite table and as our database file, and hands the paths to
 * benchmarks. HerdFiles owns a temporary folder, and Get builds a herd the first time its size is
 * asked for. It does so through WriteHerd, which generates every card, inserts its row and
 * collects its record stream, then writes the image from DatabaseImage. DatabaseImage lays out
 * block 0 and each card's linked blocks without going through the engine. The folder and every
 * herd are removed when HerdFiles is destroyed, so paths from Get must not be used after that.
 */
#include "support/HerdFiles.h"

#include <functional>

#include <stdlib.h>  // mkdtemp

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "schema/CardFiles.h"
#include "services/DateStamp.h"
#include "storage/QXBFormat.h"
#include "storage/RecordStream.h"
#include "support/Herd.h"
#include "support/Sqlite.h"

namespace qx::bench {

namespace {

// Writes the value as four little-endian bytes.
void AppendInt32(std::string& out, std::int32_t value) {
  char bytes[4];
  StoreInt32LE(value, bytes);
  out.append(bytes, sizeof bytes);
}

// Every block is a header plus exactly sliceSize data bytes, zero-padded, so each block is one
// record size long. The data must not be longer than sliceSize.
void AppendBlock(std::string& out, const TQXBRec& rec, std::string_view data, int sliceSize) {
  char header[kBlockHeaderSize];
  EncodeBlockHeader(rec, header);
  out.append(header, sizeof header);
  out.append(data);
  out.append(static_cast<std::size_t>(sliceSize) - data.size(), '\0');
}

}  // namespace

std::string DatabaseImage(const std::vector<std::string>& streams) {
  constexpr int kSliceSize = kDefaultRecordSize - kBlockHeaderSize;
  std::vector<std::vector<std::string>> cards;
  cards.reserve(streams.size());
  std::vector<std::int32_t> firstBlocks;
  // Offsets are byte positions of blocks counted from block 0, which takes one record size, and
  // each card starts right after the previous card's blocks. With record size R and cards of 2 and
  // 1 slices, the first blocks are at R and 3R, and next ends at 4R.
  std::int32_t next = kDefaultRecordSize;  // after block 0
  for (const std::string& stream : streams) {
    cards.push_back(CutStream(stream, kSliceSize));
    firstBlocks.push_back(next);
    next += static_cast<std::int32_t>(cards.back().size()) * kDefaultRecordSize;
  }

  // A fixed stamp makes every run write the same image.
  TD_Class stamp;
  stamp.SetYear(2024);
  stamp.SetMonth(3);
  stamp.SetDay(1);
  std::string image(kSignatureField);
  // Reserves space for the header plus every block.
  image.reserve(kHeaderSize + static_cast<std::size_t>(next));
  AppendInt32(image, kDefaultRecordSize);
  AppendInt32(image, 0);
  image += stamp.ToBytes();
  image.append(2, '\0');  // reserved byte, hold byte

  TQXBRec system;
  // Block 0 links to the first card, or to 0 when the herd is empty.
  system.NextRecord = firstBlocks.empty() ? 0 : firstBlocks.front();
  AppendBlock(image, system, {}, kSliceSize);
  // Cards form one list through their first blocks (PrevRecord/NextRecord), and each card's blocks
  // form a second list (PrevBlock/NextBlock); 0 ends either list. In the example above, card 0's
  // first block points to 3R and to its second block at 2R, which points back to R, and card 1
  // points back to R.
  for (std::size_t card = 0; card < cards.size(); ++card) {
    std::int32_t position = firstBlocks[card];
    for (std::size_t slice = 0; slice < cards[card].size(); ++slice) {
      TQXBRec rec;
      if (slice == 0) {
        // Only a card's first block carries the links between cards.
        rec.PrevRecord = card == 0 ? 0 : firstBlocks[card - 1];
        rec.NextRecord = card + 1 == cards.size() ? 0 : firstBlocks[card + 1];
      } else {
        rec.PrevBlock = position - kDefaultRecordSize;
      }
      if (slice + 1 < cards[card].size()) rec.NextBlock = position + kDefaultRecordSize;
      AppendBlock(image, rec, cards[card][slice], kSliceSize);
      position += kDefaultRecordSize;
    }
  }
  return image;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // trunc replaces older contents, and good() turns false when either the open or the write
  // failed.
  return out.good();
}

namespace {

// Writes both files of a herd; false when either failed.
bool WriteHerd(const HerdFile& herd) {
  // One BEGIN...COMMIT around all inserts makes even 100 000 rows a single transaction. An early
  // return leaves it uncommitted, and the connection closes with db.
  SqliteDb db(herd.sqlitePath);
  if (!db.Exec(kSqlCreateTable) || !db.Exec("BEGIN")) return false;
  SqliteStatement insert(db, kSqlInsert);
  std::vector<std::string> streams;
  streams.reserve(static_cast<std::size_t>(herd.count));
  // One card object is reused, since FillCard clears it each time.
  TQXBFields card;
  for (int index = 0; index < herd.count; ++index) {
    const Rabbit rabbit = MakeRabbit(index);
    FillCard(rabbit, card);
    streams.push_back(card.BuildStream());
    const auto row = SqlRow(rabbit);
    // SQLite parameters are 1-based, hence column + 1.
    for (int column = 0; column < kSqlColumnCount; ++column) insert.Bind(column + 1, row[column]);
    // Reset readies the statement for the next row, and every parameter is bound again on the next
    // pass.
    if (insert.Step() != SQLITE_DONE || !insert.Reset()) return false;
  }
  // Our file is written only after COMMIT succeeds, because && stops at the first failure.
  return db.Exec("COMMIT") && WriteFileBytes(herd.qxbPath, DatabaseImage(streams));
}

}  // namespace

HerdFiles::HerdFiles() {
  std::string name = "/tmp/rabbit-bench-XXXXXX";
  // mkdtemp fills in the XXXXXX in place. On failure folder_ stays empty, Ok() is false, and Get
  // hands out empty paths.
  if (mkdtemp(name.data()) != nullptr) folder_ = name;
}

HerdFiles::~HerdFiles() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (Ok()) std::filesystem::remove_all(folder_, ignored);
}

const HerdFile& HerdFiles::Get(int count) {
  // try_emplace adds an entry only on the first request, so each size is written at most once,
  // even when writing failed. std::map keeps the returned reference valid when later sizes are
  // added.
  auto [it, added] = herds_.try_emplace(count);
  HerdFile& herd = it->second;
  if (added && Ok()) {
    const std::string base = folder_ + "/herd" + std::to_string(count);
    // The last card's index is count - 1, so lastCode is count itself, e.g. "1000" for 1000 cards.
    herd = {count, base + schema::kDatabaseExt, base + ".sqlite", MakeRabbit(count - 1).code};
    // Callers see the failure as empty paths; count and lastCode stay set.
    if (!WriteHerd(herd)) {
      herd.qxbPath.clear();
      herd.sqlitePath.clear();
    }
  }
  return herd;
}

std::string HerdFiles::WritableCopy(const std::string& path) const {
  const std::string copy = path + ".copy";
  std::error_code error;
  // Overwriting makes each call restore the original bytes over a copy that an earlier benchmark
  // changed.
  std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, error);
  return error ? std::string() : copy;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads every byte up to the end; a file that did not open gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RegisterHerdBenchmark(const char* name, HerdBenchmark function, HerdFiles& herds,
                           double minTime, benchmark::TimeUnit unit) {
  // std::ref hands every run the same HerdFiles, so herds must outlive the benchmark runs.
  auto* benchmark = benchmark::RegisterBenchmark(name, function, std::ref(herds));
  // Registers one run per herd size, each passing the size as its argument.
  for (const int size : kHerdSizes) benchmark->Arg(size);
  benchmark->Unit(unit)->UseRealTime()->MinTime(minTime);
}

}  // namespace qx::bench
