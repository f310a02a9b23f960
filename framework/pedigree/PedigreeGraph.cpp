#include "pedigree/PedigreeGraph.h"

#include <deque>
#include <utility>

#include "pedigree/PedigreeCode.h"
#include "schema/RabbitCard.h"

namespace qx::pedigree {
TPedigreeGraph::TPedigreeGraph(const std::vector<THerdRabbit>& herd) {
  // The cards first, so that a code is known as a card's before any pedigree code nests it.
  std::vector<int> cards;
  cards.reserve(herd.size());
  for (const THerdRabbit& card : herd) {
    const int index = Coded(card.code);
    TPedigreeRabbit& rabbit = rabbits_[index];
    cards.push_back(rabbit.hasCard ? -1 : index);
    if (rabbit.hasCard) continue;
    rabbit.hasCard = true;
    rabbit.name = card.nickname;
    rabbit.birthDate = card.birthDate;
    rabbit.sex = card.sex;
  }

  std::vector<bool> parentsSet;
  // The parents an entry of a tree names become the rabbit's; a parent without a code is a new
  // founder, given at once the parents its entry names.
  const auto attach = [&](int rabbit, const TPedigreeTree& tree, int entry) {
    std::deque<std::pair<int, int>> pending{{rabbit, entry}};
    while (!pending.empty()) {
      const auto [child, from] = pending.front();
      pending.pop_front();
      for (std::size_t slot = 0; slot < 2; ++slot) {
        const int part = tree.entries[from].parents[slot];
        if (part < 0) continue;
        const TPedigreeEntry& named = tree.entries[part];
        int parent = 0;
        if (!named.code.empty()) {
          parent = Coded(named.code);
        } else {
          parent = static_cast<int>(rabbits_.size());
          rabbits_.emplace_back().name = named.name;
          pending.emplace_back(parent, part);
        }
        rabbits_[child].parents[slot] = parent;
      }
      rabbits_[child].wellFormed = tree.wellFormed;
      if (parentsSet.size() < rabbits_.size()) parentsSet.resize(rabbits_.size(), false);
      parentsSet[child] = true;
    }
  };
  for (std::size_t i = 0; i < herd.size(); ++i) {
    if (cards[i] < 0) continue;
    const TPedigreeTree tree = ParsePedigree(herd[i].pedigree);
    attach(cards[i], tree, 0);
    // Ancestors without a card take their parents from the first code that nests them, nearest
    // levels first; above a rabbit with a card, its own code speaks.
    std::deque<int> entries{0};
    while (!entries.empty()) {
      const TPedigreeEntry& named = tree.entries[entries.front()];
      const bool root = entries.front() == 0;
      entries.pop_front();
      if (!root && !named.code.empty()) {
        const int rabbit = Coded(named.code);
        if (rabbits_[rabbit].hasCard) continue;
        if (parentsSet.size() < rabbits_.size()) parentsSet.resize(rabbits_.size(), false);
        if (!parentsSet[rabbit] && (named.parents[0] >= 0 || named.parents[1] >= 0)) {
          attach(rabbit, tree, static_cast<int>(&named - tree.entries.data()));
        }
      }
      for (const int part : named.parents) {
        if (part >= 0) entries.push_back(part);
      }
    }
  }
  Order();
}

int TPedigreeGraph::Find(const std::string& code) const {
  const auto found = codes_.find(code);
  return found == codes_.end() ? -1 : found->second;
}

std::array<int, 2> TPedigreeGraph::FatherAndMother(int rabbit) const {
  const std::array<int, 2>& parents = rabbits_[rabbit].parents;
  const auto sexOf = [this](int parent) {
    return parent < 0 ? std::string() : rabbits_[parent].sex;
  };
  if (sexOf(parents[0]) == schema::rabbit::kSexFemale ||
      sexOf(parents[1]) == schema::rabbit::kSexMale) {
    return {parents[1], parents[0]};
  }
  return parents;
}

int TPedigreeGraph::Coded(const std::string& code) {
  const auto [found, added] = codes_.try_emplace(code, static_cast<int>(rabbits_.size()));
  if (added) rabbits_.emplace_back().code = code;
  return found->second;
}

// Numbers the rabbits so that parents come before their offspring, dropping each parent link
// that closes a loop (a rabbit among its own ancestors, which only a damaged record can say).
void TPedigreeGraph::Order() {
  enum : char { kNew, kOpen, kDone };
  std::vector<char> state(rabbits_.size(), kNew);
  std::vector<int> order;
  order.reserve(rabbits_.size());
  std::vector<std::pair<int, int>> stack;  // rabbit, next parent slot to look at
  for (int start = 0; start < Size(); ++start) {
    if (state[start] != kNew) continue;
    stack.emplace_back(start, 0);
    state[start] = kOpen;
    while (!stack.empty()) {
      auto& [rabbit, slot] = stack.back();
      if (slot == 2) {
        state[rabbit] = kDone;
        order.push_back(rabbit);
        stack.pop_back();
        continue;
      }
      int& parent = rabbits_[rabbit].parents[slot++];
      if (parent < 0) continue;
      if (state[parent] == kOpen) {
        parent = -1;
        ++loopsBroken_;
      } else if (state[parent] == kNew) {
        state[parent] = kOpen;
        stack.emplace_back(parent, 0);
      }
    }
  }
  std::vector<int> place(rabbits_.size());
  for (std::size_t i = 0; i < order.size(); ++i) place[order[i]] = static_cast<int>(i);
  std::vector<TPedigreeRabbit> ordered;
  ordered.reserve(rabbits_.size());
  for (const int rabbit : order) {
    ordered.push_back(std::move(rabbits_[rabbit]));
    for (int& parent : ordered.back().parents) {
      if (parent >= 0) parent = place[parent];
    }
  }
  rabbits_ = std::move(ordered);
  for (auto& [code, index] : codes_) index = place[index];
}

}  // namespace qx::pedigree
