/*
 * Checks ParsePedigree, which reads a pedigree code into a tree of entries whose entry 0 is the
 * rabbit itself. Written prints the tree back in one canonical form, so each case can state the
 * expected tree as a string. The wellFormed flag tells whether the code was read to its end
 * without damage.
 */
#include "pedigree/PedigreeCode.h"

#include <gtest/gtest.h>

#include "platform/Cp1251.h"

namespace qx::pedigree {
namespace {

using namespace qx::literals;

// The tree written back in one canonical form: a coded entry as code(first&second), a typed name
// as itself, an entry without code or name as (first&second), a missing part as nothing.
std::string Written(const TPedigreeTree& tree, int entry) {
  if (entry < 0) return "";
  const TPedigreeEntry& e = tree.entries[entry];
  const std::string parents = Written(tree, e.parents[0]) + "&" + Written(tree, e.parents[1]);
  if (!e.code.empty()) return e.code + "(" + parents + ")";
  if (!e.name.empty()) return e.name;
  // Only the root, entry 0, goes without parentheses around its parents. A typed name is written
  // alone even when it has parents.
  return entry == 0 ? parents : "(" + parents + ")";
}

// A missing parent counts 0, so a rabbit with no parents has depth 1, and each level adds one
// along the longer branch.
int Depth(const TPedigreeTree& tree, int entry) {
  if (entry < 0) return 0;
  const auto& parents = tree.entries[entry].parents;
  return 1 + std::max(Depth(tree, parents[0]), Depth(tree, parents[1]));
}

struct Case {
  const char* name;
  std::string code;
  std::string tree;  // as Written gives it
  bool wellFormed;
};

TEST(PedigreeCode, ReadsTheFormsTheWindowAndTheCagesWrite) {
  // Empty parentheses after a code give an entry with both parents missing, written code(&). Empty
  // parentheses with no code before them, as in a cancelled pick, read as a missing parent.
  // Parentheses inside a typed name stay part of the name.
  for (const Case& c : std::vector<Case>{
           {"no pedigree code", "", "&", true},
           {"two typed names", "Вася&Маша"_cp, "Вася&Маша"_cp, true},
           {"typed names with blanks round them", " Вася & Маша "_cp, "Вася&Маша"_cp, true},
           {"no names typed", "&", "&", true},
           {"only the mother typed", "&Маша"_cp, "&Маша"_cp, true},
           {"a chosen father without a pedigree code", "12()&Маша"_cp, "12(&)&Маша"_cp, true},
           {"parents chosen two levels up", "12(3(Вася&Маша)&4())&5(&Белка)"_cp,
            "12(3(Вася&Маша)&4(&))&5(&Белка)"_cp, true},
           {"a litter's code, the mother first", "20(9&4)&10(1(2&3)&4)", "20(9&4)&10(1(2&3)&4)",
            true},
           {"a typed name with parentheses", "Белка (серая)&Маша"_cp, "Белка (серая)&Маша"_cp,
            true},
           {"a cancelled pick", "()&Маша"_cp, "&Маша"_cp, true},
       }) {
    SCOPED_TRACE(c.name);
    const TPedigreeTree tree = ParsePedigree(c.code);
    EXPECT_EQ(Written(tree, 0), c.tree);
    EXPECT_EQ(tree.wellFormed, c.wellFormed);
  }
}

TEST(PedigreeCode, MalformedCodesGiveTheTreeThatCanBeRead) {
  // A damaged code still yields what was read before the damage. A third part is dropped, text
  // after a closing parenthesis is skipped, and closing parentheses with nothing before them are
  // kept as a typed name.
  for (const Case& c : std::vector<Case>{
           {"an unclosed parenthesis", "12(3()&4()", "12(3(&)&4(&))&", false},
           {"a parenthesis closed twice", "12(3()&4()))&5()", "12(3(&)&4(&))&5(&)", false},
           {"no & between the parts", "12(3()4())&5()", "12(3(&)&)&5(&)", false},
           {"no & at all", "Вася"_cp, "Вася&"_cp, false},
           {"three parts", "a&b&c", "a&b", false},
           {"three parts nested", "12(a&b&c)&d", "12(a&b)&d", false},
           {"text after a closing parenthesis", "12(3()&4())x&5()", "12(3(&)&4(&))&5(&)", false},
           {"a lost closing parenthesis inside", "12(3(1()&2()&M)&B", "12(3(1(&)&2(&))&B)&", false},
           {"only opening parentheses", "((((((", "&", false},
           {"only closing parentheses", "))))", "))))&", false},
           {"closing before opening", ")))&(((", ")))&", false},
       }) {
    SCOPED_TRACE(c.name);
    const TPedigreeTree tree = ParsePedigree(c.code);
    EXPECT_EQ(Written(tree, 0), c.tree);
    EXPECT_EQ(tree.wellFormed, c.wellFormed);
  }
}

TEST(PedigreeCode, NestingBeyondTheDeepestLevelIsPassedOver) {
  // The code opens fifty times the deepest level and is followed by either no closings or sixty
  // times the deepest level of them. Either way the levels past kDeepestNesting are passed over
  // and the code is flagged.
  for (const std::string& closing : {std::string(), std::string(kDeepestNesting * 60, ')')}) {
    std::string code;
    for (int level = 0; level < kDeepestNesting * 50; ++level) code += "1(";
    code += closing;
    const TPedigreeTree tree = ParsePedigree(code);
    EXPECT_FALSE(tree.wellFormed);
    EXPECT_EQ(Depth(tree, 0), kDeepestNesting + 2);  // the rabbit and levels 0 to the deepest
  }
}

}  // namespace
}  // namespace qx::pedigree
