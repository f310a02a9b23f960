#pragma once
// The pedigree code of a rabbit card ("ДНК") read as a tree. The code joins two parts with "&";
// a part is a parent chosen from the rabbit list, written as its card code followed by its own
// pedigree code in parentheses, or a parent's name as typed. The rabbit window writes the
// father's part first, the cages module's litter registration the mother's part first, so the
// parts keep the order they were written in. All texts are Windows-1251.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qx::pedigree {

// One rabbit of a pedigree code's tree.
struct TPedigreeEntry {
  std::string code;  // the card code of a parent chosen from the list; empty otherwise
  std::string name;  // the name as typed (trimmed); empty for a chosen parent
  // The entries of the two parts of its own pedigree code, in the order written; -1 where a
  // part is empty or missing.
  std::array<int, 2> parents{-1, -1};
};

struct TPedigreeTree {
  // entries[0] is the rabbit the code belongs to (no code or name of its own); every other entry
  // is reached from it through parents.
  std::vector<TPedigreeEntry> entries;
  // False when the text broke the form (an unbalanced parenthesis, a missing or an extra "&",
  // text after a closing parenthesis, nesting deeper than kDeepestNesting): the tree then holds
  // what could be read.
  bool wellFormed = true;
};

// Nesting deeper than this is passed over: far beyond any farm's records, it only guards the
// reader's own depth.
inline constexpr int kDeepestNesting = 200;

// Never fails: malformed text gives the best tree that can be read from it.
TPedigreeTree ParsePedigree(std::string_view code);

}  // namespace qx::pedigree
