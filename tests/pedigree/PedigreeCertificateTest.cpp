/*
 * Checks the pedigree certificate on a four-generation herd in which every ancestor is distinct.
 * AncestorColumns lays a rabbit's ancestors out by generation. CertificateRtf turns the rabbit and
 * its TInbreeding result into an RTF table with one row per great-great-grandparent.
 */
#include "pedigree/PedigreeCertificate.h"

#include <gtest/gtest.h>

#include "pedigree/PedigreeFarm.h"
#include "platform/Cp1251.h"

namespace qx::pedigree {
namespace {

using namespace qx::literals;

// Overlapping matches count too, since each search resumes one byte after the previous match.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Sixteen founders 1..16 at the top; their eight children 101..108; four grandchildren
// 201..204; two 301, 302; and 400 out of those.
TPedigreeFarm FourGenerations() {
  TPedigreeFarm farm;
  for (int i = 1; i <= 16; ++i) farm.Add(std::to_string(i), "", "");
  for (int i = 0; i < 8; ++i) {
    farm.Add(std::to_string(101 + i), std::to_string(2 * i + 1), std::to_string(2 * i + 2));
  }
  for (int i = 0; i < 4; ++i) {
    farm.Add(std::to_string(201 + i), std::to_string(101 + 2 * i), std::to_string(102 + 2 * i));
  }
  farm.Add("301", "201", "202").Add("302", "203", "204");
  return farm.Add("400", "301", "302");
}

TEST(PedigreeCertificate, AncestorsGoFromLeftToRightFathersAboveMothers) {
  const TPedigreeFarm farm = FourGenerations();
  const TPedigreeGraph graph(farm.herd);
  // Columns run from the parents outward with fathers before mothers, 2, 4, 8 and 16 places wide
  // for four generations.
  const auto columns = AncestorColumns(graph, graph.Find("400"), 4);
  ASSERT_EQ(columns.size(), 4u);
  std::vector<std::vector<std::string>> codes;
  for (const auto& column : columns) {
    codes.emplace_back();
    for (const int rabbit : column) codes.back().push_back(graph.Rabbit(rabbit).code);
  }
  EXPECT_EQ(codes[0], (std::vector<std::string>{"301", "302"}));
  EXPECT_EQ(codes[1], (std::vector<std::string>{"201", "202", "203", "204"}));
  EXPECT_EQ(codes[2].front(), "101");
  EXPECT_EQ(codes[3], (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                                "11", "12", "13", "14", "15", "16"}));
  // A rabbit of unknown parents leaves its places empty.
  EXPECT_EQ(AncestorColumns(graph, graph.Find("101"), 2)[1], (std::vector<int>{-1, -1, -1, -1}));
}

TEST(PedigreeCertificate, TheTableHasSixteenRowsAndEachAncestorSpansItsOwn) {
  const TPedigreeFarm farm = FourGenerations();
  const TPedigreeGraph graph(farm.herd);
  TInbreeding inbreeding(graph);
  const int rabbit = graph.Find("400");
  const std::string rtf = CertificateRtf(graph, rabbit, inbreeding.OfRabbit(rabbit));
  EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1251"));
  EXPECT_TRUE(rtf.ends_with("}\r\n"));
  EXPECT_EQ(Count(rtf, "\\row"), 17u);  // the headings and sixteen rows
  // Parents span 8 rows, grandparents 4, great-grandparents 2: 2 + 4 + 8 merges begin.
  EXPECT_EQ(Count(rtf, "\\clvmgf"), 14u);
  // Continuation cells fill the rest of the three merged columns: 2 x 7 + 4 x 3 + 8 x 1 = 34 = 48
  // - 14.
  EXPECT_EQ(Count(rtf, "\\clvmrg"), 16u * 3 - 14);
  // Each ancestor's cell holds its code and the name the farm gives it, N plus the code, exactly
  // once.
  for (const char* code : {"301 N301", "204 N204", "108 N108", "16 N16"}) {
    EXPECT_EQ(Count(rtf, std::string(code) + "\\cell"), 1u) << code;
  }
  // With all sixteen founders distinct, the printed coefficient is 0 %.
  EXPECT_NE(rtf.find("Коэффициент инбридинга: 0 %"_cp), std::string::npos);
}

}  // namespace
}  // namespace qx::pedigree
