// The report document: the fixed prolog, one paragraph per text, the epilog, the escapes, and
// the file replaced on every print.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ReportFarm.h"
#include "report/RtfWriter.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace rabbit {
namespace {

std::string Joined(std::span<const char* const> fragments) {
  std::string text;
  for (const char* fragment : fragments) text.append(fragment).append("\r\n");
  return text;
}

const std::string kEpilog = "}{\\lang1024\r\n\\langfe1024\\dbch\\af23\\noproof \\par }}\r\n";

// How a document's groups nest; a brace after a backslash is text, not a group.
struct Nesting {
  int deepest = 0;
  int lowest = 0;  // below 0: a group closed that was never opened
  int end = 0;     // above 0: groups left open
};

Nesting GroupsOf(const std::string& rtf) {
  Nesting nesting;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      ++i;
    } else if (rtf[i] == '{') {
      nesting.deepest = std::max(nesting.deepest, ++nesting.end);
    } else if (rtf[i] == '}') {
      nesting.lowest = std::min(nesting.lowest, --nesting.end);
    }
  }
  return nesting;
}

TEST(RtfWriterTest, ThePrologHasItsNinetyFragments) {
  const std::span<const char* const> prolog = RtfProlog();
  ASSERT_EQ(prolog.size(), 90u);
  EXPECT_STREQ(prolog[0], "{\\rtf1\\ansi\\ansicpg1251\\uc1 \\deff0\\deflang1049");
  EXPECT_STREQ(prolog[2], "\\fprq2{\\*\\panose 02020603050405020304}Times New ");
  EXPECT_STREQ(prolog[89], "\\noproof");
  int blankEnded = 0;
  for (const std::string fragment : prolog) {
    SCOPED_TRACE(fragment);
    EXPECT_FALSE(fragment.empty());
    EXPECT_EQ(fragment.find_first_of("\r\n"), std::string::npos);
    for (const char ch : fragment) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F);
    if (fragment.back() == ' ') ++blankEnded;
  }
  EXPECT_EQ(blankEnded, 27);
}

TEST(RtfWriterTest, EscapesBackslashesAndBracesOnly) {
  struct Case {
    const char* name;
    std::string text;
    std::string escaped;
  };
  for (const Case& c : std::vector<Case>{
           {"plain", "Clean 12", "Clean 12"},
           {"braces", "{a}", "\\{a\\}"},
           {"backslash", "a\\b", "a\\\\b"},
           {"all together", "\\{}", "\\\\\\{\\}"},
           {"Cyrillic bytes stay as they are", Cp("Клетка -- Ёж"), Cp("Клетка -- Ёж")},
           {"empty", "", ""},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RtfEscape(c.text), c.escaped);
  }
}

TEST(RtfWriterTest, TheDocumentIsPrologCaptionLinesAndEpilog) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string body;  // after the caption's paragraph
  };
  const std::string caption = Cp("ОТЧЕТ \"Контрольная {случка} - № !7\"");
  const std::string captionParagraph = Cp("ОТЧЕТ \"Контрольная \\{случка\\} - № !7\"\r\n\\par\r\n");
  for (const Case& c : std::vector<Case>{
           {"an empty report: the caption's paragraph only", {}, ""},
           {"each line a paragraph, escaped, Cyrillic as its bytes",
            {Cp("Клетка -- 5"), "a\\b", ""},
            Cp("Клетка -- 5\r\n\\par\r\na\\\\b\r\n\\par\r\n\r\n\\par\r\n")},
       }) {
    SCOPED_TRACE(c.name);
    qx::TempDir dir;
    const std::string path = dir.File("otch.rtf");
    ASSERT_TRUE(WriteReportRtf(path, caption, c.lines));
    const std::string bytes = qx::FileBytes(path);
    EXPECT_EQ(bytes, Joined(RtfProlog()) + captionParagraph + c.body + kEpilog);
    // Every group the prolog opens is closed by the epilog, and none closes before it opens.
    const Nesting groups = GroupsOf(bytes);
    EXPECT_GT(groups.deepest, 1);
    EXPECT_EQ(groups.end, 0);
    EXPECT_EQ(groups.lowest, 0);
  }
}

TEST(RtfWriterTest, PrintingAgainReplacesTheDocument) {
  qx::TempDir dir;
  const std::string path = dir.File("otch.rtf");
  ASSERT_TRUE(WriteReportRtf(path, "first", std::vector<std::string>(500, "a long first line")));
  ASSERT_TRUE(WriteReportRtf(path, "second", {"b"}));
  EXPECT_EQ(qx::FileBytes(path), Joined(RtfProlog()) + "second\r\n\\par\r\nb\r\n\\par\r\n" + kEpilog);
}

TEST(RtfWriterTest, ADocumentThatCannotBeWrittenIsAFailure) {
  qx::TempDir dir;
  EXPECT_FALSE(WriteReportRtf(dir.File("missing/otch.rtf"), "caption", {"line"}));

  // A report large enough to be written in several pieces, each piece failing in turn.
  const std::vector<std::string> lines(20000, "a line of the report");
  const std::string path = dir.File("otch.rtf");
  qx::FaultyFileSystem files;
  ASSERT_TRUE(WriteReportRtf(path, "caption", lines));
  const int writes = files.Calls(qx::IoStep::Write);
  ASSERT_GT(writes, 1);
  for (int write = 1; write <= writes; ++write) {
    SCOPED_TRACE(write);
    files.Reset();
    files.ShortWriteAt(write);
    EXPECT_FALSE(WriteReportRtf(path, "caption", lines));
    // Nothing is written after the piece that failed.
    EXPECT_EQ(files.Calls(qx::IoStep::Write), write);
  }
  files.Reset();
  files.FailAt(qx::IoStep::Open, 1, qx::FaultMode::FromThenOn);
  EXPECT_FALSE(WriteReportRtf(path, "caption", lines));
  EXPECT_EQ(files.Calls(qx::IoStep::Write), 0);
}

}  // namespace
}  // namespace rabbit
