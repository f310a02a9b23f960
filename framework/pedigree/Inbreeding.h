#pragma once
// Wright's coefficient of inbreeding over a pedigree graph: of every rabbit, and of the litter of
// a planned pair (the kinship of the two parents). The coefficients are exact (in double
// arithmetic) at any depth: they come from the additive relationship's factor, walking each
// rabbit's ancestors once, youngest first. The common ancestors and their contributions come
// from Wright's paths, enumerated up to a bound, so a pedigree of a pathological number of paths
// gets its coefficient but a list marked incomplete.

#include <array>
#include <queue>
#include <utility>
#include <vector>

#include "pedigree/PedigreeGraph.h"

namespace qx::pedigree {

// A common ancestor of two parents and its share of the litter's coefficient:
// the sum over its paths of (1/2)^(n1 + n2 + 1) * (1 + F of the ancestor).
struct TCommonAncestor {
  int rabbit = -1;
  double contribution = 0;
  int paths = 0;  // the pairs of paths through it that share no other rabbit
};

struct TKinship {
  double coefficient = 0;                  // the litter's coefficient of inbreeding
  std::vector<TCommonAncestor> ancestors;  // largest contribution first
  bool complete = true;  // false when the paths were too many to list all contributions
};

// A rabbit's row of the relationship's factor: its share in each of its ancestors (itself 1, a
// parent 1/2, ...), by rising index. Taken once per rabbit, it makes the kinship of many pairs a
// merge of two short lists.
struct TAncestry {
  std::vector<std::pair<int, double>> shares;
};

class TInbreeding {
 public:
  // Computes the coefficient of every rabbit of the graph, which must outlive this object.
  explicit TInbreeding(const TPedigreeGraph& graph);

  double Of(int rabbit) const { return coefficients_[rabbit]; }
  // The coefficient a litter of the two rabbits would have: their kinship.
  double OfLitter(int first, int second);
  TAncestry AncestryOf(int rabbit);
  // The coefficient a litter of the two rabbits would have, from their ancestries.
  double OfLitter(const TAncestry& first, const TAncestry& second) const;
  // The litter's coefficient with its common ancestors.
  TKinship Kinship(int first, int second);
  // A rabbit's own coefficient with its common ancestors (its parents' kinship).
  TKinship OfRabbit(int rabbit);

  // Bounds of the enumeration of paths (a path is at most kLongestPath generations).
  static constexpr int kLongestPath = 64;
  static constexpr long kMostPathNodes = 4'000'000;
  static constexpr long kMostPairs = 20'000'000;

 private:
  // The coefficient of a rabbit with these parents and this variance factor: the squared row of
  // the relationship's factor times the ancestors' factors, less one.
  double Row(const std::array<int, 2>& parents, double own);
  // Walks the ancestors from the shares set in share_ (queued), youngest first; `visit` gets
  // each with its share.
  template <typename Visit>
  void Walk(Visit visit);
  // The variance factor of a rabbit with these parents (1 for a founder).
  double Factor(const std::array<int, 2>& parents) const;

  const TPedigreeGraph& graph_;
  std::vector<double> coefficients_;
  std::vector<double> factors_;
  // Scratch of Row: a rabbit's share in the row, whether it waits in the queue.
  std::vector<double> share_;
  std::vector<char> queued_;
  std::priority_queue<int> queue_;
};

}  // namespace qx::pedigree
