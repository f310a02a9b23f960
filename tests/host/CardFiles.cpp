/*
 * Builds and changes card files for the host tests through the storage engine itself. Each helper
 * opens the file for one period, runs its steps and closes it, with gtest assertions on every
 * step. WriteCardFile always puts one fixed record before the cards, and DeleteCardAt counts its
 * index past that record.
 */
#include "host/CardFiles.h"

#include <cstdio>

#include "platform/Cp1251.h"

namespace rabbit {

using namespace qx::literals;

namespace {

// Runs one operation on the open file; every step must succeed.
template <typename Operation>
void WithOpenFile(const std::string& path, Operation operation) {
  qx::TQXBase base;
  base.SetFileName(path);
  // An ASSERT that fails inside operation returns only from that lambda, so control still comes
  // back here and the file is closed.
  ASSERT_TRUE(base.BaseOpen()) << path;
  operation(base);
  ASSERT_TRUE(base.BaseClose());
}

}  // namespace

void WriteCardFile(const std::string& path, const std::vector<qx::Card>& cards) {
  // The result is ignored: a file that does not exist yet is fine, and BaseCreate then starts from
  // nothing.
  std::remove(path.c_str());
  qx::TQXBase created;
  created.SetFileName(path);
  ASSERT_TRUE(created.BaseCreate()) << path;
  WithOpenFile(path, [&cards](qx::TQXBase& base) {
    ASSERT_TRUE(qx::AddTo(base, {{"К"_cp, "Код"_cp}}));
    for (const qx::Card& card : cards) ASSERT_TRUE(qx::AddTo(base, card));
  });
}

void DeleteCardAt(const std::string& path, std::size_t index) {
  WithOpenFile(path, [index](qx::TQXBase& base) {
    const qx::CardWalk walk = qx::WalkCards(base);
    // Walk position 0 is the fixed first record, so card index 2 is at walk position 3; the check
    // keeps index + 1 inside the walk.
    ASSERT_LT(index + 1, walk.positions.size());
    ASSERT_TRUE(qx::StoreAt(base, walk.positions[index + 1], {}));
  });
}

void AddCardTo(const std::string& path, const qx::Card& card) {
  WithOpenFile(path, [&card](qx::TQXBase& base) { ASSERT_TRUE(qx::AddTo(base, card)); });
}

}  // namespace rabbit
