// The storage engine against SQLite and against memcpy, on generated herds of 1 000, 10 000 and
// 100 000 rabbit cards: reading every card, finding the last card by its code without an index,
// and adding one card per open with the data synced to disk. Every iteration opens and closes
// the file, as each operation of the program does. The summary at the end gives the ratios.

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>

#include <benchmark/benchmark.h>

#include "storage/QXBFormat.h"
#include "storage/QXBLastRecord.h"
#include "storage/QXBase.h"
#include "support/Herd.h"
#include "support/HerdFiles.h"
#include "support/RatioReporter.h"
#include "support/Sqlite.h"

namespace qx::bench {
namespace {


// Reads every column of the statement's current row; answers the bytes read.
std::size_t ReadRow(const SqliteStatement& statement) {
  std::size_t bytes = 0;
  for (int column = 0; column < kSqlColumnCount; ++column) {
    benchmark::DoNotOptimize(sqlite3_column_text(statement.Handle(), column));
    bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement.Handle(), column));
  }
  return bytes;
}

// The herd's files, or a failed benchmark.
const HerdFile* HerdOf(benchmark::State& state, HerdFiles& herds) {
  const HerdFile& herd = herds.Get(static_cast<int>(state.range(0)));
  if (herd.qxbPath.empty()) {
    state.SkipWithError("the herd's files could not be written");
    return nullptr;
  }
  return &herd;
}

// Cards per second, and the size of the file read, to compare how compactly each stores them.
void CheckCount(benchmark::State& state, const HerdFile& herd, int cards, const std::string& path) {
  if (!state.error_occurred() && cards != herd.count) state.SkipWithError("wrong card count");
  state.SetItemsProcessed(state.iterations() * herd.count);
  state.counters["file_KiB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024;
}

// The code of the last card of our file, read back after the adds.
std::string LastCode(const std::string& path) {
  TQXBase base;
  base.SetFileName(path);
  const bool read = base.BaseOpen() && base.GoLastRecord() && base.LoadCard();
  base.BaseClose();
  return read ? base.GetField(kFieldCode) : std::string();
}

void ScanQXBase(benchmark::State& state, HerdFiles& herds) {
  const HerdFile* herd = HerdOf(state, herds);
  if (herd == nullptr) return;
  std::size_t touched = 0;
  int cards = 0;
  for (auto _ : state) {
    TQXBase base;
    base.SetFileName(herd->qxbPath);
    if (!base.BaseOpen()) {
      state.SkipWithError("BaseOpen failed");
      break;
    }
    cards = 0;
    for (bool more = base.GoFirstRecord(); more && base.LoadCard(); more = base.GoNextRecord()) {
      touched += base.GetField(kFieldCode).size();
      ++cards;
    }
    base.BaseClose();
  }
  benchmark::DoNotOptimize(touched);
  CheckCount(state, *herd, cards, herd->qxbPath);
}

void ScanSqlite(benchmark::State& state, HerdFiles& herds) {
  const HerdFile* herd = HerdOf(state, herds);
  if (herd == nullptr) return;
  std::size_t touched = 0;
  int cards = 0;
  for (auto _ : state) {
    SqliteDb db(herd->sqlitePath);
    SqliteStatement select(db, kSqlSelectAll);
    cards = 0;
    while (select.Step() == SQLITE_ROW) {
      touched += ReadRow(select);
      ++cards;
    }
  }
  benchmark::DoNotOptimize(touched);
  CheckCount(state, *herd, cards, herd->sqlitePath);
}

// The limit: copying the bytes of our file, already in memory.
void ScanMemcpy(benchmark::State& state, HerdFiles& herds) {
  const HerdFile* herd = HerdOf(state, herds);
  if (herd == nullptr) return;
  const std::string bytes = ReadFileBytes(herd->qxbPath);
  std::string copy(bytes.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * herd->count);
}

// The last card is found after reading every other one; then it is loaded.
void FindQXBase(benchmark::State& state, HerdFiles& herds) {
  const HerdFile* herd = HerdOf(state, herds);
  if (herd == nullptr) return;
  for (auto _ : state) {
    TQXBase base;
    base.SetFileName(herd->qxbPath);
    const bool found = base.BaseOpen() && base.GoSystemBlock() &&
                       base.FindRecordByField(kFieldCode, herd->lastCode) && base.LoadCard() &&
                       base.GetField(kFieldCode) == herd->lastCode;
    base.BaseClose();
    if (!found) {
      state.SkipWithError("the last card was not found");
      break;
    }
  }
}

void FindSqlite(benchmark::State& state, HerdFiles& herds) {
  const HerdFile* herd = HerdOf(state, herds);
  if (herd == nullptr) return;
  for (auto _ : state) {
    SqliteDb db(herd->sqlitePath);
    SqliteStatement select(db, kSqlSelectByCode);
    const bool found = select.Bind(1, herd->lastCode) && select.Step() == SQLITE_ROW &&
                       ReadRow(select) > 0 && select.Step() == SQLITE_DONE;
    if (!found) {
      state.SkipWithError("the last card was not found");
      break;
    }
  }
}

// Each iteration adds a card with a new code to a copy of the herd's file, on a fresh database
// object that shares the memory of where the record list ends, as a use manager lends it to its
// operations. The first add of the run walks the list and is not timed.
void AddQXBase(benchmark::State& state, HerdFiles& herds) {
  const HerdFile* herd = HerdOf(state, herds);
  if (herd == nullptr) return;
  const std::string path = herds.WritableCopy(herd->qxbPath);
  int next = herd->count;
  TQXBLastRecord lastRecord;
  const auto add = [&] {
    TQXBase base;
    base.SetFileName(path);
    base.ShareLastRecord(lastRecord);
    bool added = base.BaseOpen();
    if (added) {
      FillCard(MakeRabbit(next++), base);
      added = base.AddCard();
    }
    return base.BaseClose() && added;
  };
  const bool warmedUp = add();
  for (auto _ : state) {
    if (!warmedUp || !add()) {
      state.SkipWithError("AddCard failed");
      break;
    }
  }
  if (!state.error_occurred() && LastCode(path) != MakeRabbit(next - 1).code) {
    state.SkipWithError("the added cards are not at the end of the file");
  }
}

void AddSqlite(benchmark::State& state, HerdFiles& herds) {
  const HerdFile* herd = HerdOf(state, herds);
  if (herd == nullptr) return;
  const std::string path = herds.WritableCopy(herd->sqlitePath);
  int next = herd->count;
  for (auto _ : state) {
    SqliteDb db(path);
    bool added = db.Exec("PRAGMA synchronous=FULL");
    SqliteStatement insert(db, kSqlInsert);
    const auto row = SqlRow(MakeRabbit(next++));
    for (int column = 0; column < kSqlColumnCount; ++column) {
      added = insert.Bind(column + 1, row[column]) && added;
    }
    if (!added || insert.Step() != SQLITE_DONE) {
      state.SkipWithError("INSERT failed");
      break;
    }
  }
  SqliteDb db(path);
  SqliteStatement count(db, "SELECT count(*) FROM rabbit");
  if (!state.error_occurred() &&
      (count.Step() != SQLITE_ROW || sqlite3_column_int(count.Handle(), 0) != next)) {
    state.SkipWithError("the added rows are missing");
  }
}

void Register(const char* name, HerdBenchmark function, HerdFiles& herds, double minTime) {
  RegisterHerdBenchmark(name, function, herds, minTime, benchmark::kMillisecond);
}

}  // namespace
}  // namespace qx::bench

int main(int argc, char** argv) {
  using namespace qx::bench;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  HerdFiles herds;
  if (!herds.Ok()) {
    std::cerr << "cannot make a temporary folder under /tmp\n";
    return 1;
  }

  Register("scan/QXBase", ScanQXBase, herds, 1.0);
  Register("scan/SQLite", ScanSqlite, herds, 1.0);
  Register("scan/memcpy", ScanMemcpy, herds, 0.5);
  Register("find/QXBase", FindQXBase, herds, 1.0);
  Register("find/SQLite", FindSqlite, herds, 1.0);
  Register("add/QXBase", AddQXBase, herds, 0.5);
  Register("add/SQLite", AddSqlite, herds, 0.5);

  return RunWithRatios({{"scan QXBase/SQLite", "scan/QXBase", "scan/SQLite"},
                        {"scan QXBase/memcpy", "scan/QXBase", "scan/memcpy"},
                        {"find QXBase/SQLite", "find/QXBase", "find/SQLite"},
                        {"add QXBase/SQLite", "add/QXBase", "add/SQLite"}},
                       {"scan/QXBase", "find/QXBase", "add/QXBase"});
}
