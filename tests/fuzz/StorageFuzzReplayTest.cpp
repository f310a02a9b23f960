// The storage fuzz target's inputs replayed in the normal test run: the seeds the engine makes
// and every input kept in tests/fuzz/corpus (among them each one that once found a fault).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/StorageFuzz.h"
#include "fuzz/StorageSeeds.h"

namespace qx::fuzz {
namespace {

TEST(StorageFuzzReplay, TheSeedsPass) {
  const auto seeds = StorageSeeds();
  ASSERT_FALSE(seeds.empty());
  for (const auto& [name, input] : seeds) {
    EXPECT_EQ(RunStorageInput(input), "") << name;
  }
}

TEST(StorageFuzzReplay, TheKeptCorpusPasses) {
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(STORAGE_FUZZ_CORPUS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string input{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(RunStorageInput(input), "") << entry.path().filename();
    ++replayed;
  }
  EXPECT_GT(replayed, 0) << "no input in " << STORAGE_FUZZ_CORPUS;
}

}  // namespace
}  // namespace qx::fuzz
