#pragma once
// The herd's files, made once per herd size in a temporary folder under /tmp and removed with
// it: our database file and the SQLite database, holding the same cards in the same order.

#include <map>

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace qx::bench {

struct HerdFile {
  int count = 0;
  std::string qxbPath;
  std::string sqlitePath;
  std::string lastCode;  // the code of the card added last, for searches that read every card
};

class HerdFiles {
 public:
  HerdFiles();   // makes the folder
  ~HerdFiles();  // removes the folder and everything in it
  HerdFiles(const HerdFiles&) = delete;
  HerdFiles& operator=(const HerdFiles&) = delete;

  bool Ok() const { return !folder_.empty(); }
  // The files of a herd of count cards, written on first use; empty paths when that failed.
  const HerdFile& Get(int count);
  // A fresh copy of a herd file for a benchmark that writes to it; empty when copying failed.
  std::string WritableCopy(const std::string& path) const;

 private:
  std::string folder_;
  std::map<int, HerdFile> herds_;
};

// The whole file, or empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// Replaces the file's bytes; false when that failed.
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// The database file image of the cards' record streams, in this order, as adding them one by
// one to a new file would leave it: block 0, then each card's blocks one after the other. Written
// directly because adding 100 000 cards through the engine walks the record list every time.
std::string DatabaseImage(const std::vector<std::string>& streams);

// The herd sizes the storage benchmarks run at.
inline constexpr int kHerdSizes[] = {1'000, 10'000, 100'000};

// Registers a benchmark of one operation on each herd size, timed in real time.
using HerdBenchmark = void (*)(benchmark::State&, HerdFiles&);
void RegisterHerdBenchmark(const char* name, HerdBenchmark function, HerdFiles& herds,
                           double minTime, benchmark::TimeUnit unit);

}  // namespace qx::bench
