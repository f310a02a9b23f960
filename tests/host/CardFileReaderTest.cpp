/*
 * Tests ForEachCard on a cage card file. The fixture keeps a temporary folder, the card file's
 * path inside it and scripted messages installed as the handler. Codes() turns one ForEachCard
 * pass into the list of code fields seen, so each test compares lists: cards in file order with
 * the first record skipped, an empty file, and a missing file.
 */
#include "CardFileReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "host/CardFiles.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/CommonFields.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace rabbit {
namespace {

using namespace qx::literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CardFileReaderTest : public ::testing::Test {
 protected:
  // The codes of the cards visited, or nullopt when ForEachCard answered false.
  std::optional<std::vector<std::string>> Codes() {
    std::vector<std::string> codes;
    // The callback gets the base positioned on each card in turn, so reading the code field there
    // is enough to record the visit order.
    const bool read = ForEachCard(path, [&codes](qx::TQXBase& card) {
      codes.push_back(card.GetField(qx::schema::kFieldCode));
    });
    if (!read) return std::nullopt;
    return codes;
  }

  qx::TempDir dir;
  // Members are built in declaration order, so dir must come before path, which asks it for a file
  // name.
  const std::string path = dir.File(qx::schema::kCageFile.FileName());
  qx::ScriptedMessages messages;
  // Declared after messages so the handler it installs already exists and is removed before
  // messages is destroyed.
  qx::ScopedMessageHandler install{messages};
};

TEST_F(CardFileReaderTest, VisitsTheCardsInFileOrderPastTheDictionaryRecord) {
  WriteCardFile(path, {{{qx::schema::kFieldCode, "3"}},
                       {{qx::schema::kFieldCode, "1"}},
                       {{qx::schema::kFieldCode, "2"}}});
  EXPECT_EQ(Codes(), (std::vector<std::string>{"3", "1", "2"}));
  // Rewriting with no cards replaces the file rather than appending to it, leaving only the first
  // record.
  WriteCardFile(path, {});
  EXPECT_THAT(Codes(), ::testing::Optional(IsEmpty()));
}

TEST_F(CardFileReaderTest, FileWithoutRecordsHasNoCards) {
  qx::TQXBase created;
  created.SetFileName(path);
  // A file made by BaseCreate alone has no records at all, not even the one WriteCardFile writes
  // before the cards.
  ASSERT_TRUE(created.BaseCreate());
  EXPECT_THAT(Codes(), ::testing::Optional(IsEmpty()));
}

TEST_F(CardFileReaderTest, MissingFileAnswersFalseWithoutAMessage) {
  EXPECT_EQ(Codes(), std::nullopt);
  EXPECT_TRUE(messages.requests().empty());
}

}  // namespace
}  // namespace rabbit
