#include "pedigree/Inbreeding.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace qx::pedigree {
namespace {

// The paths from one rabbit up to each of its ancestors (itself included, as a path of no
// generations), each stored as its rabbits from the start to the ancestor.
class TPaths {
 public:
  TPaths(const TPedigreeGraph& graph, int start) : graph_(graph) { Walk(start); }
  bool complete() const { return complete_; }
  // Path numbers by the ancestor they end at.
  const std::unordered_map<int, std::vector<int>>& byEnd() const { return byEnd_; }
  // The rabbits of a path, the start first.
  std::pair<const int*, int> Path(int path) const {
    return {nodes_.data() + starts_[path], starts_[path + 1] - starts_[path]};
  }

 private:
  void Walk(int start) {
    std::vector<int> current{start};
    Step(current);
    starts_.push_back(static_cast<int>(nodes_.size()));
  }
  void Step(std::vector<int>& current) {
    if (static_cast<long>(nodes_.size() + current.size()) > TInbreeding::kMostPathNodes) {
      complete_ = false;
      return;
    }
    byEnd_[current.back()].push_back(static_cast<int>(starts_.size()));
    starts_.push_back(static_cast<int>(nodes_.size()));
    nodes_.insert(nodes_.end(), current.begin(), current.end());
    for (const int parent : graph_.Rabbit(current.back()).parents) {
      if (parent < 0) continue;
      if (static_cast<int>(current.size()) > TInbreeding::kLongestPath) {
        complete_ = false;
        return;
      }
      current.push_back(parent);
      Step(current);
      current.pop_back();
    }
  }

  const TPedigreeGraph& graph_;
  std::vector<int> nodes_;
  std::vector<int> starts_;  // where each path begins in nodes_; one more at the end
  std::unordered_map<int, std::vector<int>> byEnd_;
  bool complete_ = true;
};

}  // namespace

TInbreeding::TInbreeding(const TPedigreeGraph& graph)
    : graph_(graph),
      coefficients_(graph.Size(), 0.0),
      factors_(graph.Size(), 1.0),
      share_(graph.Size(), 0.0),
      queued_(graph.Size(), 0) {
  // Parents come before their offspring, so theirs are known when a rabbit's turn comes.
  for (int rabbit = 0; rabbit < graph.Size(); ++rabbit) {
    const auto& parents = graph.Rabbit(rabbit).parents;
    factors_[rabbit] = Factor(parents);
    coefficients_[rabbit] = Row(parents, factors_[rabbit]);
  }
}

double TInbreeding::Factor(const std::array<int, 2>& parents) const {
  double factor = 1.0;
  for (const int parent : parents) {
    if (parent >= 0) factor -= 0.25 * (1.0 + coefficients_[parent]);
  }
  return factor;
}

template <typename Visit>
void TInbreeding::Walk(Visit visit) {
  // The youngest first: every offspring's share has reached a rabbit before it is taken.
  while (!queue_.empty()) {
    const int rabbit = queue_.top();
    queue_.pop();
    const double share = share_[rabbit];
    share_[rabbit] = 0;
    queued_[rabbit] = 0;
    visit(rabbit, share);
    for (const int parent : graph_.Rabbit(rabbit).parents) {
      if (parent < 0) continue;
      share_[parent] += 0.5 * share;
      if (!queued_[parent]) {
        queued_[parent] = 1;
        queue_.push(parent);
      }
    }
  }
}

double TInbreeding::Row(const std::array<int, 2>& parents, double own) {
  double sum = own;
  for (const int parent : parents) {
    if (parent < 0) continue;
    share_[parent] += 0.5;
    if (!queued_[parent]) {
      queued_[parent] = 1;
      queue_.push(parent);
    }
  }
  Walk([&](int rabbit, double share) { sum += share * share * factors_[rabbit]; });
  return sum - 1.0;
}

TAncestry TInbreeding::AncestryOf(int rabbit) {
  TAncestry ancestry;
  share_[rabbit] = 1.0;
  queued_[rabbit] = 1;
  queue_.push(rabbit);
  Walk([&](int ancestor, double share) { ancestry.shares.emplace_back(ancestor, share); });
  std::reverse(ancestry.shares.begin(), ancestry.shares.end());
  return ancestry;
}

double TInbreeding::OfLitter(const TAncestry& first, const TAncestry& second) const {
  // The kinship is half the relationship: the sum over common ancestors of both shares times
  // the ancestor's factor.
  double sum = 0;
  auto a = first.shares.begin();
  auto b = second.shares.begin();
  while (a != first.shares.end() && b != second.shares.end()) {
    if (a->first < b->first) {
      ++a;
    } else if (b->first < a->first) {
      ++b;
    } else {
      sum += a->second * b->second * factors_[a->first];
      ++a;
      ++b;
    }
  }
  return 0.5 * sum;
}

double TInbreeding::OfLitter(int first, int second) {
  const std::array<int, 2> parents{first, second};
  return Row(parents, Factor(parents));
}

TKinship TInbreeding::OfRabbit(int rabbit) {
  const auto& parents = graph_.Rabbit(rabbit).parents;
  if (parents[0] < 0 || parents[1] < 0) return {};
  return Kinship(parents[0], parents[1]);
}

TKinship TInbreeding::Kinship(int first, int second) {
  TKinship kinship;
  kinship.coefficient = OfLitter(first, second);
  const TPaths up(graph_, first);
  const TPaths down(graph_, second);
  kinship.complete = up.complete() && down.complete();
  // Marks of the rabbits of the path on the first side, to find a rabbit the two paths share.
  std::vector<long> mark(graph_.Size(), -1);
  long pairs = 0;
  long stamp = 0;
  for (const auto& [ancestor, fromFirst] : up.byEnd()) {
    const auto found = down.byEnd().find(ancestor);
    if (found == down.byEnd().end()) continue;
    TCommonAncestor common{ancestor, 0.0, 0};
    const double weight = 1.0 + coefficients_[ancestor];
    for (const int path : fromFirst) {
      const auto [nodes, length] = up.Path(path);
      ++stamp;
      for (int i = 0; i + 1 < length; ++i) mark[nodes[i]] = stamp;
      for (const int other : found->second) {
        if (++pairs > kMostPairs) {
          kinship.complete = false;
          break;
        }
        const auto [otherNodes, otherLength] = down.Path(other);
        bool apart = true;
        for (int i = 0; i + 1 < otherLength && apart; ++i) apart = mark[otherNodes[i]] != stamp;
        if (!apart) continue;
        // n1 + n2 generations: the rabbits of both paths less the ancestor counted twice.
        common.contribution += std::ldexp(weight, -(length - 1 + otherLength - 1 + 1));
        ++common.paths;
      }
    }
    if (common.paths > 0) kinship.ancestors.push_back(common);
  }
  std::sort(kinship.ancestors.begin(), kinship.ancestors.end(),
            [this](const TCommonAncestor& a, const TCommonAncestor& b) {
              if (a.contribution != b.contribution) return a.contribution > b.contribution;
              return graph_.Rabbit(a.rabbit).code < graph_.Rabbit(b.rabbit).code;
            });
  return kinship;
}

}  // namespace qx::pedigree
