// qxb dump: what the engine wrote, listed from the raw bytes.

#include <gtest/gtest.h>

#include <string>

#include "QxbRun.h"
#include "platform/Cp1251.h"
#include "services/DateStamp.h"
#include "support/DatabaseFixture.h"

namespace qx {
namespace {

// File gives the database path in UTF-8, the form qxb takes on its command line and prints back.
// StampText formats the stamp read from the file's raw header, so the expected listings do not
// depend on when the file was made.
class QxbDumpTest : public DatabaseTest {
 protected:
  std::string File() const { return Cp1251ToUtf8(path); }
  std::string StampText() const {
    TD_Class stamp;
    stamp.FromBytes(Raw().Stamp());
    return stamp.Format('.', " ", ':', '.');
  }
};

// A dictionary, a card of three blocks, a card with texts that need escaping, and a deleted
// card whose block is now the free chain.
TEST_F(QxbDumpTest, JsonListsExactlyWhatTheEngineWrote) {
  ASSERT_TRUE(Create());
  ASSERT_EQ(Add({{"К"_cp, "Код"_cp}}), 128);
  ASSERT_EQ(Add({{"К"_cp, "1"}}), 256);
  // The 230-byte value spills over three 128-byte blocks (384, 512 and 640), which is why the next
  // card lands at 768.
  ASSERT_EQ(Add({{"К"_cp, "2"}, {"ПРМ"_cp, std::string(230, 'a')}}), 384);
  ASSERT_EQ(Add({{"К"_cp, "3"},
                 {"ФМ"_cp, "Ёжик \"в\" тумане\\\r\n"_cp},
                 {"КЛТ"_cp, "1"},
                 {"КЛТ"_cp, ""}}),
            768);
  // Deleting the card at 256 puts its one block into the free chain, so the listing leaves it out
  // of the records and shows it under freeChain.
  ASSERT_TRUE(Delete(256));
  ASSERT_EQ(Raw().FreeChain(), (std::vector<std::int32_t>{256}));

  const QxbResult dump = RunQxb({"dump", "--json", File()});
  EXPECT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.err, "");
  // The size 944 is the 48-byte header plus seven 128-byte blocks, at positions 0 through 768.
  // Fields written in Windows-1251 come out in UTF-8, with the quote, backslash, CR and LF escaped
  // as JSON requires. The second КЛТ, added empty, is expected back as a single space.
  const std::string expected =
      "{\n"
      "  \"file\": \"" +
      File() +
      "\",\n"
      "  \"signature\": \"QXBase  19990225                \",\n"
      "  \"blockSize\": 128,\n"
      "  \"stamp\": \"" +
      StampText() +
      "\",\n"
      "  \"hold\": 0,\n"
      "  \"size\": 944,\n"
      "  \"records\": [\n"
      "    {\"position\": 128, \"blocks\": [128], \"fields\": [[\"К\", \"Код\"]]},\n"
      "    {\"position\": 384, \"blocks\": [384, 512, 640], \"fields\": [[\"К\", \"2\"], "
      "[\"ПРМ\", \"" +
      std::string(230, 'a') +
      "\"]]},\n"
      "    {\"position\": 768, \"blocks\": [768], \"fields\": [[\"К\", \"3\"], "
      "[\"ФМ\", \"Ёжик \\\"в\\\" тумане\\\\\\r\\n\"], [\"КЛТ\", \"1\"], [\"КЛТ\", \" \"]]}\n"
      "  ],\n"
      "  \"freeChain\": [256]\n"
      "}\n";
  EXPECT_EQ(dump.out, expected);
}

TEST_F(QxbDumpTest, FileWithoutCardsHasEmptyLists) {
  ASSERT_TRUE(Create());
  const QxbResult dump = RunQxb({"dump", "--json", File()});
  // Only the tail of the output is matched, so this holds whatever the header lines say about the
  // new file.
  EXPECT_EQ(dump.status, 0) << dump.err;
  EXPECT_NE(dump.out.find("  \"records\": [],\n  \"freeChain\": []\n}\n"), std::string::npos)
      << dump.out;
}

TEST_F(QxbDumpTest, TextShowsTheHeaderEveryRecordAndTheFreeChain) {
  ASSERT_TRUE(Create());
  Add({{"К"_cp, "Код"_cp}});
  Add({{"К"_cp, "5"}, {"ФМ"_cp, "Пух\tи перо"_cp}});
  const QxbResult dump = RunQxb({"dump", File()});
  EXPECT_EQ(dump.status, 0) << dump.err;
  // The 432 bytes are the header plus three blocks. The text form escapes the tab as \t, and with
  // nothing deleted the free chain reads empty.
  const std::string expected = "file:       " + File() +
                               "\n"
                               "signature:  QXBase  19990225                \n"
                               "block size: 128\n"
                               "stamp:      " +
                               StampText() +
                               "\n"
                               "hold byte:  0\n"
                               "size:       432 bytes, 3 blocks\n"
                               "\n"
                               "record at 128 (blocks 128)\n"
                               "  К = Код\n"
                               "\n"
                               "record at 256 (blocks 256)\n"
                               "  К = 5\n"
                               "  ФМ = Пух\\tи перо\n"
                               "\n"
                               "free chain: empty\n";
  EXPECT_EQ(dump.out, expected);
}

}  // namespace
}  // namespace qx
