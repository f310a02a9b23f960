#pragma once
// The ancestors of a rabbit as its pedigree code names them, for telling related rabbits apart.
// A pedigree code joins a father part and a mother part with "&"; a parent chosen from the list
// is written as its code followed by its own pedigree code in parentheses.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rabbit {

// The ancestor string: "(" and ")" become "&", and what is nested deeper than four levels of
// parentheses is left out.
std::string AncestorString(std::string_view pedigree);

// Ancestor strings cut into their pieces between "&" once, each piece numbered, so that testing
// two rabbits for a common ancestor compares numbers instead of splitting texts.
class TAncestorIndex {
 public:
  // The numbers of the non-empty pieces of an ancestor string.
  std::vector<int> Pieces(std::string_view ancestors);
  int Count() const { return static_cast<int>(numbers_.size()); }

 private:
  std::unordered_map<std::string, int> numbers_;
};

// Which pieces one chosen rabbit has, for testing many candidates against it.
class TAncestorSet {
 public:
  explicit TAncestorSet(int count) : marks_(count, 0) {}
  // Makes the set that of these pieces.
  void Assign(const std::vector<int>& pieces);
  // True when none of the candidate's pieces is in the set.
  bool Unrelated(const std::vector<int>& pieces) const;

 private:
  std::vector<unsigned> marks_;  // == generation_ for a piece in the set
  unsigned generation_ = 0;
};

}  // namespace rabbit
