// The printed expenses-and-income list as RTF text.
#include "modules/TQXLedgerRtf.h"

#include <gtest/gtest.h>

#include "platform/Cp1251.h"

namespace qx {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The cells of every table row, each as the text after its formatting ("\intbl", the control
// words, one blank) up to "\cell".
Rows TableRows(const std::string& rtf) {
  // Takes each "\trowd" as the start of a row, which ends at the next "\row". Every "\intbl"
  // before that end starts a cell, whose text runs from after the first blank to "\cell". For
  // example, "\intbl\qc\f1\fs12 X\cell" gives "X".
  Rows rows;
  for (std::size_t row = rtf.find("\\trowd"); row != std::string::npos;
       row = rtf.find("\\trowd", row + 1)) {
    // Searching from row + 6 starts past the six characters of "\trowd".
    const std::size_t end = rtf.find("\\row", row + 6);
    std::vector<std::string>& cells = rows.emplace_back();
    // When no further "\intbl" exists, find returns npos, which is larger than end, so the loop
    // stops.
    for (std::size_t cell = rtf.find("\\intbl", row); cell < end;
         cell = rtf.find("\\intbl", cell + 1)) {
      const std::size_t text = rtf.find(' ', cell) + 1;
      cells.push_back(rtf.substr(text, rtf.find("\\cell", text) - text));
    }
  }
  return rows;
}

// The formatting of the first cell of table row n.
std::string CellFormat(const std::string& rtf, int n) {
  // Steps to the n-th "\trowd" and returns its first cell's control words, from "\intbl" up to the
  // first blank, for example "\intbl\qc\f1\fs12".
  std::size_t row = rtf.find("\\trowd");
  for (int i = 0; i < n; ++i) row = rtf.find("\\trowd", row + 1);
  const std::size_t cell = rtf.find("\\intbl", row);
  return rtf.substr(cell, rtf.find(' ', cell) - cell);
}

// Braces that are not escaped open and close in pairs, never closing more than were opened.
bool Balanced(const std::string& rtf) {
  // A backslash skips the character after it, so escaped "\{" and "\}" are not counted. The check
  // fails as soon as the depth goes below zero.
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      ++i;
    } else if (rtf[i] == '{') {
      ++depth;
    } else if (rtf[i] == '}' && --depth < 0) {
      return false;
    }
  }
  return depth == 0;
}

// Puts first in slot 0 and prefix plus the column number in slots 1 to 8. With the default prefix
// "c" that gives "c2" to "c9".
TQXLedgerRtf::Entry Entry(const std::string& first, const std::string& prefix = "c") {
  TQXLedgerRtf::Entry entry;
  entry[0] = first;
  for (int column = 2; column <= 9; ++column) entry[column - 1] = prefix + std::to_string(column);
  return entry;
}

const std::vector<std::string> kHeader = {"Код"_cp,
                                          "Наименование"_cp,
                                          "Ставка, %"_cp,
                                          "Доход (код)"_cp,
                                          "Скидка (код)"_cp,
                                          "Скидка (сумма)"_cp,
                                          "Скидка (атрибуты)"_cp,
                                          "Внебюджетные фонды (льготы)"_cp};
// The row under the header numbers the eight printed columns from 1 to 8.
const std::vector<std::string> kNumbers = {"1", "2", "3", "4", "5", "6", "7", "8"};

// Escape puts a backslash before every backslash and brace and passes every other byte through
// unchanged. That includes CR, LF, tab, 0xFF and cp1251 text.
TEST(TQXLedgerRtf, EscapesBackslashAndBracesAndLeavesEveryOtherByte) {
  const struct {
    std::string text, escaped;
  } cases[] = {
      {"", ""},
      {"C:\\Data\\", "C:\\\\Data\\\\"},
      {"{x}", "\\{x\\}"},
      {"Клетка №5 {А}"_cp, "Клетка №5 \\{А\\}"_cp},
      {"\r\n\t\xff", "\r\n\t\xff"},
  };
  // Each case checks Escape's result for its input, including the empty string.
  for (const auto& c : cases) EXPECT_EQ(TQXLedgerRtf::Escape(c.text), c.escaped);
}

// With no entries, the document holds the title and just two table rows, the header and the
// numbering. Header cells use \fs12 and numbering cells \fs10.
TEST(TQXLedgerRtf, EmptyListGivesTitleHeaderAndNumberingOnly) {
  const std::string rtf = TQXLedgerRtf::Document(2012, {});
  EXPECT_TRUE(Balanced(rtf));
  // rfind with start position 0 can only match at the start, so this checks that the document
  // begins with the RTF/cp1251 header.
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1251", 0), 0u);
  EXPECT_NE(rtf.find("\\qc\\widctlpar\\b\\f1\\fs20 "
                     "Начисления / Удержания: 2012 год.\\par"_cp),
            std::string::npos);
  EXPECT_EQ(TableRows(rtf), (Rows{kHeader, kNumbers}));
  EXPECT_EQ(CellFormat(rtf, 0), "\\intbl\\qc\\f1\\fs12");
  EXPECT_EQ(CellFormat(rtf, 1), "\\intbl\\qc\\f1\\fs10");
}

TEST(TQXLedgerRtf, PreambleSetsFontsColoursStylesAndA4Page) {
  const std::string rtf = TQXLedgerRtf::Document(2012, {});
  for (const char* part :
       {"\\deflang1049", "\\f0\\froman\\fcharset204\\fprq2 Times New Roman;",
        "\\f1\\fswiss\\fcharset204\\fprq2 Arial;", "\\f2\\fmodern\\fcharset204\\fprq1 Courier New;",
        "\\fcharset0\\fprq2 Times New Roman;", "\\fcharset0\\fprq2 Arial;",
        "\\fcharset0\\fprq1 Courier New;", "\\red192\\green192\\blue192;}", " Normal;",
        "Default Paragraph Font;", "Normal Table;", "Plain Text;",
        "\\paperw11907\\paperh16840\\margl1134\\margr1134\\margt567\\margb567"}) {
    EXPECT_NE(rtf.find(part), std::string::npos) << part;
  }
  // Counts the semicolons between "{\colortbl;" and the next "}" to get the number of colour
  // entries.
  const std::size_t colours = rtf.find("{\\colortbl;");
  EXPECT_EQ(std::count(rtf.begin() + colours, rtf.begin() + rtf.find('}', colours), ';'), 17)
      << "the auto colour and 16 more";
}

TEST(TQXLedgerRtf, TableRowsHaveBordersPaddingAndTheEightColumnWidths) {
  const std::string rtf = TQXLedgerRtf::Document(2012, {});
  // The row definition runs from the first "\trowd" to the first paragraph inside the table.
  const std::string definition =
      rtf.substr(rtf.find("\\trowd"), rtf.find("\\pard\\plain\\intbl") - rtf.find("\\trowd"));
  for (const char* part : {"\\trgaph28\\trleft-28", "\\trbrdrt\\brdrs\\brdrw10",
                           "\\trbrdrv\\brdrs\\brdrw10", "\\trpaddl28\\trpaddr28",
                           "\\clvertalc\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                           "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx567"}) {
    EXPECT_NE(definition.find(part), std::string::npos) << part;
  }
  // 1.05, 5, 1, 1.25, 1.25, 2, 1.25 and 4.25 cm from -28 twips: the last edge is the page's.
  std::vector<int> edges;
  for (std::size_t at = definition.find("\\cellx"); at != std::string::npos;
       at = definition.find("\\cellx", at + 1)) {
    // std::stoi reads the digits right after "\cellx" and stops at the next control word.
    edges.push_back(std::stoi(definition.substr(at + 6)));
  }
  // Consecutive edges give the column widths in twips. For example, 3402 − 567 = 2835 twips, which
  // is exactly 5 cm at 567 twips per cm.
  EXPECT_EQ(edges, (std::vector<int>{567, 3402, 3969, 4678, 5387, 6521, 7230, 9639}));
}

// In the expected rows, entries "7" and "9" fall under the deduction section and show only their
// first two columns. The others are printed in full in the order 1, 2, 9, 3, 4, 8, 6/7, 5. A
// section row appears each time the section changes, so the accrual title appears twice.
TEST(TQXLedgerRtf, EntriesGoUnderTheirSectionsWithTheirColumnsInPrintOrder) {
  const std::vector<TQXLedgerRtf::Entry> entries = {Entry("21"),     Entry("5 {x}"), Entry("7"),
                                                    Entry("9", "d"), Entry(""),      Entry("0")};
  const std::string rtf = TQXLedgerRtf::Document(2013, entries);
  const std::vector<std::string> accrual = {"", "Начисления"_cp, "", "", "", "", "", ""};
  const std::vector<std::string> deduction = {"", "Удержания"_cp, "", "", "", "", "", ""};
  const auto printed = [](const std::string& first, const std::string& p) {
    return std::vector<std::string>{
        first, p + "2", p + "9", p + "3", p + "4", p + "8", p + "6/" + p + "7", p + "5"};
  };
  const Rows expected = {kHeader,
                         kNumbers,
                         accrual,
                         printed("21", "c"),
                         printed("5 \\{x\\}", "c"),
                         deduction,
                         {"7", "c2", "", "", "", "", "", ""},
                         {"9", "d2", "", "", "", "", "", ""},
                         accrual,
                         printed("", "c"),
                         printed("0", "c")};
  EXPECT_EQ(TableRows(rtf), expected);
  EXPECT_TRUE(Balanced(rtf));
  EXPECT_NE(rtf.find("2013 год."_cp), std::string::npos);
  // Row 3 is the first entry row, left-aligned at \fs18.
  EXPECT_EQ(CellFormat(rtf, 3), "\\intbl\\ql\\f1\\fs18");
  // Looks back from the deduction title to its cell's "\intbl" to check that section titles add \b
  // to the entry format.
  const std::size_t section = rtf.find("Удержания\\cell"_cp);
  EXPECT_EQ(rtf.substr(rtf.rfind("\\intbl", section), section - rtf.rfind("\\intbl", section)),
            "\\intbl\\ql\\f1\\fs18\\b ");
}

}  // namespace
}  // namespace qx
