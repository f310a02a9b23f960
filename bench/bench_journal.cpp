// The cost of the rollback journal on a herd of 10 000 rabbit cards: adding a card and storing a
// changed card, one operation per open with the data synced to disk, with the journal and
// without it, and the add against SQLite (synchronous=FULL). The summary gives the ratios.
//
// "Without the journal" is measured through the file-system seam: a file system that passes
// everything to the real one except the journal's file, whose creation, writes, barriers and
// removal cost nothing. Both variants run through the same wrapper, so only the journal's work
// differs. Its pre-images are still gathered in memory, which is a small part of its cost. The
// "syncs" counter gives the write barriers per operation, which is what the journal adds and what
// the time mostly waits for.

#include <unistd.h>

#include <iostream>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/FileSystem.h"
#include "schema/RabbitCard.h"
#include "storage/QXBFormat.h"
#include "storage/QXBJournal.h"
#include "storage/QXBase.h"
#include "support/Herd.h"
#include "support/HerdFiles.h"
#include "support/RatioReporter.h"
#include "support/Sqlite.h"

namespace qx::bench {
namespace {

constexpr int kHerdSize = 10'000;

// The real file system, or, with dropJournal, the real one with a journal that costs nothing.
class JournalFiles : public FileSystem {
 public:
  explicit JournalFiles(bool dropJournal) : drop_(dropJournal) { SetFileSystemForTests(this); }
  ~JournalFiles() override { SetFileSystemForTests(nullptr); }
  JournalFiles(const JournalFiles&) = delete;
  JournalFiles& operator=(const JournalFiles&) = delete;

  Handle Create(const std::string& path) override {
    return Dropped(path) ? kJournal : real_.Create(path);
  }
  Handle OpenReadWrite(const std::string& path) override {
    return Dropped(path) ? kJournal : real_.OpenReadWrite(path);
  }
  Handle CreateLocked(const std::string& path) override {
    return Dropped(path) ? kJournal : real_.CreateLocked(path);
  }
  bool CreateIfMissing(const std::string& path) override {
    return Dropped(path) || real_.CreateIfMissing(path);
  }
  void Close(Handle handle) override {
    if (handle != kJournal) real_.Close(handle);
  }
  int64_t Read(Handle handle, void* buffer, int64_t count) override {
    return handle == kJournal ? 0 : real_.Read(handle, buffer, count);
  }
  int64_t Write(Handle handle, const void* buffer, int64_t count) override {
    return handle == kJournal ? count : real_.Write(handle, buffer, count);
  }
  int64_t Seek(Handle handle, int64_t offset) override {
    return handle == kJournal ? offset : real_.Seek(handle, offset);
  }
  int64_t Size(Handle handle) override { return handle == kJournal ? 0 : real_.Size(handle); }
  bool Truncate(Handle handle, int64_t size) override {
    return handle == kJournal || real_.Truncate(handle, size);
  }
  bool Sync(Handle handle) override {
    if (handle == kJournal) return true;
    ++barriers_;
    return real_.Sync(handle);
  }
  bool Exists(const std::string& path) override { return !Dropped(path) && real_.Exists(path); }
  bool Remove(const std::string& path) override { return Dropped(path) || real_.Remove(path); }
  bool Rename(const std::string& from, const std::string& to) override {
    return real_.Rename(from, to);
  }
  bool RenameNoReplace(const std::string& from, const std::string& to) override {
    return real_.RenameNoReplace(from, to);
  }
  bool SyncFolder(const std::string& path) override {
    if (Dropped(path)) return true;
    ++barriers_;
    return real_.SyncFolder(path);
  }
  bool ClearAttributes(const std::string& path) override { return real_.ClearAttributes(path); }
  int LastError() const override { return real_.LastError(); }

  // The write barriers that reached the disk (a file's or a folder's sync).
  int Barriers() const { return barriers_; }

 private:
  static constexpr Handle kJournal = 1 << 30;  // never a real descriptor

  bool Dropped(const std::string& path) const {
    return drop_ && path.ends_with(JournalFileName("x.QXB").substr(1));
  }

  FileSystem& real_ = RealFileSystem();
  bool drop_;
  int barriers_ = 0;
};

// What the disk had to do per operation: the barriers it waited for.
void CountBarriers(benchmark::State& state, const JournalFiles& files) {
  state.counters["syncs"] =
      benchmark::Counter(files.Barriers(), benchmark::Counter::kAvgIterations);
}

const HerdFile* HerdOf(benchmark::State& state, HerdFiles& herds) {
  const HerdFile& herd = herds.Get(static_cast<int>(state.range(0)));
  if (herd.qxbPath.empty()) {
    state.SkipWithError("the herd's files could not be written");
    return nullptr;
  }
  return &herd;
}

// Each iteration adds a card with a new code to a copy of the herd's file.
void Add(benchmark::State& state, HerdFiles& herds, bool journal) {
  const HerdFile* herd = HerdOf(state, herds);
  if (herd == nullptr) return;
  const std::string path = herds.WritableCopy(herd->qxbPath);
  JournalFiles files(!journal);
  int next = herd->count;
  for (auto _ : state) {
    TQXBase base;
    base.SetFileName(path);
    bool added = base.BaseOpen();
    if (added) {
      FillCard(MakeRabbit(next++), base);
      added = base.AddCard();
    }
    if (!base.BaseClose() || !added) {
      state.SkipWithError("AddCard failed");
      break;
    }
  }
  CountBarriers(state, files);
}

// Each iteration changes the nickname of the card in the middle of the herd (same size, so the
// card keeps its blocks) and stores it.
void Store(benchmark::State& state, HerdFiles& herds, bool journal) {
  const HerdFile* herd = HerdOf(state, herds);
  if (herd == nullptr) return;
  const std::string path = herds.WritableCopy(herd->qxbPath);
  std::int32_t position = 0;
  {
    TQXBase base;
    base.SetFileName(path);
    if (base.BaseOpen() && base.GoRecord(herd->count / 2)) position = base.Position();
    base.BaseClose();
  }
  if (position == 0) {
    state.SkipWithError("the middle card was not found");
    return;
  }
  JournalFiles files(!journal);
  int round = 0;
  for (auto _ : state) {
    TQXBase base;
    base.SetFileName(path);
    bool stored = base.BaseOpen() && base.MoveToBlock(position) && base.BeginEdit();
    if (stored) {
      base.SetField(schema::rabbit::kFieldNickname, (++round % 2 == 0) ? "Белка"_cp : "Пушок"_cp);
      stored = base.StoreCard();
    }
    if (!base.BaseClose() || !stored) {
      state.SkipWithError("StoreCard failed");
      break;
    }
  }
  CountBarriers(state, files);
}

void AddWithJournal(benchmark::State& state, HerdFiles& herds) {
  Add(state, herds, true);
}
void AddWithoutJournal(benchmark::State& state, HerdFiles& herds) {
  Add(state, herds, false);
}
void StoreWithJournal(benchmark::State& state, HerdFiles& herds) {
  Store(state, herds, true);
}
void StoreWithoutJournal(benchmark::State& state, HerdFiles& herds) {
  Store(state, herds, false);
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
}

void Register(const char* name, HerdBenchmark function, HerdFiles& herds) {
  benchmark::RegisterBenchmark(name, function, std::ref(herds))
      ->Arg(kHerdSize)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(1.0);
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

  Register("add/journal", AddWithJournal, herds);
  Register("add/no-journal", AddWithoutJournal, herds);
  Register("store/journal", StoreWithJournal, herds);
  Register("store/no-journal", StoreWithoutJournal, herds);
  Register("add/SQLite", AddSqlite, herds);

  return RunWithRatios({{"add journal/no journal", "add/journal", "add/no-journal"},
                        {"store journal/no journal", "store/journal", "store/no-journal"},
                        {"add QXBase/SQLite", "add/journal", "add/SQLite"}},
                       {});
}
