/*
 * Turns pedigree codes into ancestor strings and numbered pieces, and tests candidates against one
 * chosen rabbit. Pieces gives each distinct piece text a number the first time it appears.
 * TAncestorSet marks a rabbit's pieces with the current generation, so each Assign empties the old
 * set without clearing the array.
 */
#include "report/Ancestors.h"

namespace rabbit {
namespace {

constexpr int kDeepestLevel = 4;
constexpr char kJoin = '&';

}  // namespace

std::string AncestorString(std::string_view pedigree) {
  std::string ancestors;
  ancestors.reserve(pedigree.size());
  int depth = 0;
  for (std::size_t i = 0; i < pedigree.size(); ++i) {
    char ch = pedigree[i];
    if (ch == '(') {
      ++depth;
      ch = kJoin;
    } else if (ch == ')') {
      --depth;
      ch = kJoin;
    }
    // For example, "A(B(C(D(E(F)))))" gives "A&B&C&D&E&&&&": the fifth "(" and the F with its ")"
    // are dropped.
    if (depth > kDeepestLevel) {
      // Everything up to the next ")" goes, that ")" too; the walk ends with the text.
      const std::size_t close = pedigree.find(')', i + 1);
      if (close == std::string_view::npos) break;
      i = close;
      --depth;
    } else {
      ancestors.push_back(ch);
    }
  }
  return ancestors;
}

std::vector<int> TAncestorIndex::Pieces(std::string_view ancestors) {
  std::vector<int> pieces;
  std::size_t start = 0;
  while (start <= ancestors.size()) {
    std::size_t end = ancestors.find(kJoin, start);
    if (end == std::string_view::npos) end = ancestors.size();
    if (end > start) {
      // Count() is read before the insertion, so a new piece gets the next number in order of
      // first appearance; a repeated piece keeps its old number.
      const auto [entry, added] =
          numbers_.try_emplace(std::string(ancestors.substr(start, end - start)), Count());
      pieces.push_back(entry->second);
    }
    start = end + 1;
  }
  return pieces;
}

void TAncestorSet::Assign(const std::vector<int>& pieces) {
  ++generation_;
  for (const int piece : pieces) marks_[piece] = generation_;
}

bool TAncestorSet::Unrelated(const std::vector<int>& pieces) const {
  for (const int piece : pieces) {
    if (marks_[piece] == generation_) return false;
  }
  return true;
}

}  // namespace rabbit
