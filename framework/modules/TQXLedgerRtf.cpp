/*
 * Builds the printed list as one RTF string: a fixed preamble with fonts, colours, styles and A4
 * page settings, then a bold centred title with the year, then a bordered eight-cell table. Every
 * table row repeats the definition from RowDefinition and fills its cells through Row, which
 * escapes each text. Document writes the header and numbering rows and then walks the entries in
 * order. It inserts a section row whenever an entry moves between accruals and deductions, and
 * finally closes the group the preamble opened.
 */
#include "modules/TQXLedgerRtf.h"

#include "platform/Cp1251.h"

namespace qx {
namespace {

constexpr const char* kEol = "\r\n";

// Fonts 0-2 Times New Roman, Arial and Courier New with the Cyrillic character set; 3-8 the
// same with the Western and Central European ones. A4 with margins of 2 cm and 1 cm.
constexpr const char* kPreamble =
    R"({\rtf1\ansi\ansicpg1251\uc1\deff0\deflang1049\deflangfe1049)"
    "\r\n"
    R"({\fonttbl{\f0\froman\fcharset204\fprq2 Times New Roman;}{\f1\fswiss\fcharset204\fprq2 Arial;})"
    R"({\f2\fmodern\fcharset204\fprq1 Courier New;}{\f3\froman\fcharset0\fprq2 Times New Roman;})"
    R"({\f4\fswiss\fcharset0\fprq2 Arial;}{\f5\fmodern\fcharset0\fprq1 Courier New;})"
    R"({\f6\froman\fcharset238\fprq2 Times New Roman CE;}{\f7\fswiss\fcharset238\fprq2 Arial CE;})"
    R"({\f8\fmodern\fcharset238\fprq1 Courier New CE;}})"
    "\r\n"
    R"({\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;)"
    R"(\red0\green255\blue0;\red255\green0\blue255;\red255\green0\blue0;\red255\green255\blue0;)"
    R"(\red255\green255\blue255;\red0\green0\blue128;\red0\green128\blue128;\red0\green128\blue0;)"
    R"(\red128\green0\blue128;\red128\green0\blue0;\red128\green128\blue0;\red128\green128\blue128;)"
    R"(\red192\green192\blue192;})"
    "\r\n"
    R"({\stylesheet{\ql\widctlpar\fs24\lang1049 \snext0 Normal;})"
    R"({\*\cs10 \additive Default Paragraph Font;})"
    R"({\*\ts11\tsrowd\trpaddl108\trpaddr108\trpaddfl3\trpaddfr3 \ql\widctlpar\fs20 \snext11 Normal Table;})"
    R"({\s15\ql\widctlpar\f2\fs20\lang1049 \sbasedon0 \snext15 Plain Text;}})"
    "\r\n"
    R"(\paperw11907\paperh16840\margl1134\margr1134\margt567\margb567\widowctrl)"
    R"(\sectd\pgwsxn11907\pghsxn16840\marglsxn1134\margrsxn1134\margtsxn567\margbsxn567)"
    "\r\n";

// Column widths in hundredths of a centimetre; 1 cm = 567 twips.
constexpr int kWidths[8] = {105, 500, 100, 125, 125, 200, 125, 425};
// The row's left edge in twips; it is also added to each cell's right edge.
constexpr int kRowLeft = -28;

constexpr const char* kBorder = R"(\brdrs\brdrw10)";

// The row definition every table row repeats: borders, padding and the cells' right edges.
std::string RowDefinition() {
  std::string row = R"(\trowd\trgaph28\trleft)" + std::to_string(kRowLeft);
  for (const char* edge : {"t", "l", "b", "r", "h", "v"}) {
    row += std::string(R"(\trbrdr)") + edge + kBorder;
  }
  row += R"(\trpaddl28\trpaddr28\trpaddfl3\trpaddfr3)";
  int hundredths = 0;
  for (const int width : kWidths) {
    hundredths += width;
    row += R"(\clvertalc)";
    for (const char* edge : {"t", "l", "b", "r"}) row += std::string(R"(\clbrdr)") + edge + kBorder;
    // Widths accumulate, and the +50 rounds to the nearest twip. The first edge is
    // (105*567+50)/100 = 595, minus 28, giving 567. The second is (605*567+50)/100 = 3430, minus
    // 28, giving 3402.
    row += R"(\cellx)" + std::to_string((hundredths * 567 + 50) / 100 + kRowLeft);
  }
  return row + kEol;
}

// One table row; format: the paragraph and character settings of every cell.
std::string Row(const std::string& format, const std::array<std::string, 8>& cells,
                int boldCell = -1) {
  std::string row = RowDefinition();
  for (int cell = 0; cell < 8; ++cell) {
    // The space ends the last control word, so the cell text cannot run into it; \b makes only
    // boldCell bold.
    row += R"(\pard\plain\intbl)" + format + (cell == boldCell ? R"(\b)" : "") + " " +
           TQXLedgerRtf::Escape(cells[cell]) + R"(\cell)" + kEol;
  }
  return row + R"(\row)" + kEol;
}

bool IsDeduction(const std::string& code) {
  // A code whose first character is 6 to 9 is a deduction; an empty code or any other first
  // character counts as an accrual, e.g. "7010" versus "1010".
  return !code.empty() && code[0] > '5' && code[0] <= '9';
}

}  // namespace

std::string TQXLedgerRtf::Escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // Only these three bytes are special in RTF text; Cyrillic bytes pass unchanged and rely on
    // \ansicpg1251 in the preamble.
    if (c == '\\' || c == '{' || c == '}') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string TQXLedgerRtf::Document(int year, const std::vector<Entry>& entries) {
  std::string rtf = kPreamble;
  rtf += R"(\pard\plain\qc\widctlpar\b\f1\fs20 )" +
         Escape("Начисления / Удержания: "_cp + std::to_string(year) + " год."_cp) + R"(\par)" +
         kEol;
  rtf += Row(R"(\qc\f1\fs12)",
             {"Код"_cp, "Наименование"_cp, "Ставка, %"_cp, "Доход (код)"_cp, "Скидка (код)"_cp,
              "Скидка (сумма)"_cp, "Скидка (атрибуты)"_cp, "Внебюджетные фонды (льготы)"_cp});
  rtf += Row(R"(\qc\f1\fs10)", {"1", "2", "3", "4", "5", "6", "7", "8"});
  const std::string entryFormat = R"(\ql\f1\fs18)";
  int section = -1;  // 0 "Начисления", 1 "Удержания"
  for (const Entry& e : entries) {
    // e[n - 1] is column n of the list.
    const int entrySection = IsDeduction(e[0]) ? 1 : 0;
    // Because section starts at -1, the first entry always gets a heading. Entries that switch
    // back and forth get a heading at every switch, so a heading can repeat.
    if (entrySection != section) {
      section = entrySection;
      // With two texts given, the other six cells stay empty, and the heading goes bold into the
      // second cell.
      rtf += Row(entryFormat, {"", section == 1 ? "Удержания"_cp : "Начисления"_cp}, 1);
    }
    if (section == 1) {
      // A deduction fills only the code and name cells.
      rtf += Row(entryFormat, {e[0], e[1]});
    } else {
      // An accrual's cells take list columns 1, 2, 9, 3, 4, 8, then 6 and 7 joined by "/", then 5.
      rtf += Row(entryFormat, {e[0], e[1], e[8], e[2], e[3], e[7], e[5] + "/" + e[6], e[4]});
    }
  }
  // The final brace closes the group opened by "{\rtf1" in the preamble.
  return rtf + R"(\pard)" + kEol + "}" + kEol;
}

}  // namespace qx
