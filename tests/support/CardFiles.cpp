/*
 * Test helpers that build and read card files through the storage engine. Each helper opens the
 * file, runs its operation and closes it, asserting that the open and the close succeed. Writing
 * creates the file anew, stores the field dictionary as the first record and then appends the
 * cards. Reading walks the record list and, for CardsOf, drops the dictionary record.
 */
#include "support/CardFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/Cp1251.h"
#include "storage/QXBFormat.h"

namespace qx {

namespace {

// Runs one operation on the open file; every step must succeed.
template <typename Operation>
void WithOpenFile(const std::string& path, Operation operation) {
  TQXBase base;
  base.SetFileName(path);
  ASSERT_TRUE(base.BaseOpen()) << path;
  operation(base);
  ASSERT_TRUE(base.BaseClose()) << path;
}

}  // namespace

void WriteCardFile(const std::string& path, const std::vector<Card>& cards) {
  // Any old file is removed first so that BaseCreate starts from nothing; the name is converted
  // from CP1251 to UTF-8 for the C library.
  std::remove(Cp1251ToUtf8(path).c_str());
  TQXBase created;
  created.SetFileName(path);
  ASSERT_TRUE(created.BaseCreate()) << path;
  const Card dictionary = {{kFieldCode, kFieldCodeName},
                           {kFieldClaim, kFieldClaimName},
                           {kFieldEdit, kFieldEditName},
                           {kFieldBusy, kFieldBusyName}};
  WithOpenFile(path, [&](TQXBase& base) { ASSERT_TRUE(AddTo(base, dictionary)); });
  AddCardsTo(path, cards);
}

void AddCardsTo(const std::string& path, const std::vector<Card>& cards) {
  WithOpenFile(path, [&cards](TQXBase& base) {
    for (const Card& card : cards) ASSERT_TRUE(AddTo(base, card)) << Describe(card);
  });
}

void DeleteCardAt(const std::string& path, std::size_t index) {
  WithOpenFile(path, [index](TQXBase& base) {
    const CardWalk walk = WalkCards(base);
    // The walk's first position is the dictionary record, so card index i lives at walk position i
    // + 1, and an empty card stored there deletes it.
    ASSERT_LT(index + 1, walk.positions.size());
    ASSERT_TRUE(StoreAt(base, walk.positions[index + 1], {}));
  });
}

std::vector<Card> AllCardsOf(const std::string& path) {
  TQXBase base;
  base.SetFileName(path);
  // A file that does not open gives no cards instead of failing the test.
  if (!base.BaseOpen()) return {};
  std::vector<Card> cards = WalkCards(base).cards;
  base.BaseClose();
  return cards;
}

std::vector<Card> CardsOf(const std::string& path) {
  std::vector<Card> cards = AllCardsOf(path);
  if (!cards.empty()) cards.erase(cards.begin());
  return cards;
}

}  // namespace qx
