/*
 * Builds the pedigree certificate as one RTF string: the prolog, a title and the rabbit's line, a
 * table of its ancestors, then the coefficient and up to five common ancestors, closed by the
 * brace that ends the document. AncestorColumns fills the table generation by generation, and
 * Paragraph wraps each single line. Each column merges cells vertically, so an ancestor spans the
 * rows of all its own ancestors.
 */
#include "pedigree/PedigreeCertificate.h"

#include "pedigree/PedigreeText.h"
#include "platform/Cp1251.h"

namespace qx::pedigree {
namespace {

using namespace qx::literals;

constexpr const char* kEol = "\r\n";
// A4 portrait, margins of 2 cm left and 1 cm elsewhere; Times New Roman with the Cyrillic set.
constexpr const char* kProlog =
    R"({\rtf1\ansi\ansicpg1251\uc1\deff0\deflang1049\deflangfe1049)"
    R"({\fonttbl{\f0\froman\fcharset204\fprq2 Times New Roman;}})"
    R"(\paperw11907\paperh16840\margl1134\margr567\margt567\margb567\widowctrl)"
    R"(\sectd\pgwsxn11907\pghsxn16840\marglsxn1134\margrsxn567\margtsxn567\margbsxn567)";
// The table's four columns, 4.5 cm each, in twips.
constexpr int kColumnWidth = 2551;
// The main common ancestors the certificate names.
constexpr std::size_t kMainAncestors = 5;

// Backslash and braces are RTF control characters, so a preceding backslash makes them literal:
// "a{b" becomes "a\{b". Every other byte is copied unchanged.
std::string Escape(const std::string& text) {
  std::string escaped;
  for (const char ch : text) {
    if (ch == '\\' || ch == '{' || ch == '}') escaped.push_back('\\');
    escaped.push_back(ch);
  }
  return escaped;
}

std::string Paragraph(const std::string& format, const std::string& text) {
  // Each paragraph is its own group starting with \plain, so its bold or size does not carry into
  // the next one. The space ends the last control word before the text.
  return R"({\pard\plain\ql\widctlpar)" + format + " " + Escape(text) + R"(\par})" + kEol;
}

}  // namespace

std::vector<std::vector<int>> AncestorColumns(const TPedigreeGraph& graph, int rabbit,
                                              int generations) {
  std::vector<std::vector<int>> columns;
  // Each generation is built from the one before: a child's two parents are appended in order, so
  // the parents of position p sit at 2p and 2p+1. An unknown child (-1) still yields two -1
  // entries, which keeps the positions aligned; four generations give columns of 2, 4, 8 and 16.
  std::vector<int> previous{rabbit};
  for (int g = 0; g < generations; ++g) {
    std::vector<int> column;
    for (const int child : previous) {
      const std::array<int, 2> parents =
          child < 0 ? std::array<int, 2>{-1, -1} : graph.FatherAndMother(child);
      column.insert(column.end(), parents.begin(), parents.end());
    }
    columns.push_back(column);
    previous = std::move(column);
  }
  return columns;
}

std::string CertificateRtf(const TPedigreeGraph& graph, int rabbit, const TKinship& kinship) {
  std::string rtf = std::string(kProlog) + kEol;
  rtf += Paragraph(R"(\qc\b\fs32)", "Родословная"_cp);
  rtf += Paragraph(R"(\qc\fs24)", RabbitText(graph, rabbit));
  rtf += Paragraph(R"(\fs20)", "");

  const auto columns = AncestorColumns(graph, rabbit, kCertificateGenerations);
  // One row for each ancestor of the farthest column: 1 << 4 = 16.
  const int rows = 1 << kCertificateGenerations;
  const char* const headings[] = {"Родители"_cp, "Деды"_cp, "Прадеды"_cp, "Прапрадеды"_cp};
  std::string heading = R"(\trowd\trgaph57\trleft0)";
  for (int c = 0; c < kCertificateGenerations; ++c) {
    heading += R"(\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10)"
               R"(\clbrdrr\brdrs\brdrw10\cellx)" +
               std::to_string((c + 1) * kColumnWidth);
  }
  rtf += heading + kEol;
  for (const char* text : headings) {
    rtf += R"(\pard\intbl\qc\b\fs20 )" + Escape(text) + R"(\cell)";
  }
  rtf += std::string(R"(\row)") + kEol;
  for (int row = 0; row < rows; ++row) {
    std::string definition = R"(\trowd\trgaph57\trleft0)";
    std::string cells;
    for (int c = 0; c < kCertificateGenerations; ++c) {
      // An ancestor c + 1 generations back spans the rows of its own ancestors.
      const int span = rows >> (c + 1);
      const bool first = row % span == 0;
      if (span > 1) definition += first ? R"(\clvmgf)" : R"(\clvmrg)";
      definition += R"(\clvertalc\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10)"
                    R"(\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx)" +
                    std::to_string((c + 1) * kColumnWidth);
      // Row 9 in the grandparents' column (span 4) gives index 2: the mother's father.
      const int ancestor = columns[c][row / span];
      // Only the first cell of a merged span carries text; the cells merged into it, and unknown
      // ancestors, stay blank.
      const std::string text = first && ancestor >= 0 ? RabbitText(graph, ancestor) : "";
      cells += R"(\pard\intbl\ql\fs18 )" + Escape(text) + R"(\cell)";
    }
    rtf += definition + kEol + cells + R"(\row)" + kEol;
  }

  rtf += Paragraph(R"(\fs20)", "");
  rtf += Paragraph(R"(\fs24)", "Коэффициент инбридинга: "_cp + PercentText(kinship.coefficient));
  for (std::size_t i = 0; i < kinship.ancestors.size() && i < kMainAncestors; ++i) {
    const TCommonAncestor& common = kinship.ancestors[i];
    rtf += Paragraph(R"(\fs20)", "Общий предок "_cp + RabbitText(graph, common.rabbit) + ": " +
                                     PercentText(common.contribution));
  }
  // This brace closes the "{\rtf1" group opened by the prolog.
  return rtf + "}" + kEol;
}

}  // namespace qx::pedigree
