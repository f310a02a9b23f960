#pragma once
// The pedigree graph of a herd: every rabbit of the rabbit file and every ancestor their
// pedigree codes name, joined by card code. A rabbit with a card takes its parents from its own
// pedigree code only; an ancestor without a card takes them from the first pedigree code that
// nests them (in file order, nearest levels first). An ancestor known only by a typed name, or
// not at all, is a founder of its own: two typed names never stand for one rabbit. All texts are
// Windows-1251.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace qx::pedigree {

// What the graph takes from a rabbit card.
struct THerdRabbit {
  std::string code;
  std::string pedigree;  // "ДНК" as stored
  std::string nickname;
  std::string birthDate;
  std::string sex;

  bool operator==(const THerdRabbit&) const = default;
};

struct TPedigreeRabbit {
  std::string code;       // empty for an ancestor known only by a typed name or not at all
  std::string name;       // the card's nickname, or the typed name
  std::string birthDate;  // from the card
  std::string sex;        // from the card
  bool hasCard = false;
  bool wellFormed = true;  // whether the pedigree code its parents came from kept the form
  // The parents in the order of the pedigree code they came from; -1 where unknown. A parent
  // always has a smaller index than its offspring.
  std::array<int, 2> parents{-1, -1};
};

class TPedigreeGraph {
 public:
  // The rabbits in file order; of two cards with one code the first counts, as a search from the
  // start of the file finds it.
  explicit TPedigreeGraph(const std::vector<THerdRabbit>& herd);

  int Size() const { return static_cast<int>(rabbits_.size()); }
  const TPedigreeRabbit& Rabbit(int index) const { return rabbits_[index]; }
  // The rabbit with the card code, -1 when no card or pedigree code names it.
  int Find(const std::string& code) const;
  // The parents as father and mother: by the sex on their cards where it tells, else in the
  // order written (the rabbit window writes the father first); -1 where unknown.
  std::array<int, 2> FatherAndMother(int rabbit) const;
  // How many parent links were dropped because they made a rabbit its own ancestor.
  int LoopsBroken() const { return loopsBroken_; }

 private:
  int Coded(const std::string& code);
  void Order();

  std::vector<TPedigreeRabbit> rabbits_;
  std::unordered_map<std::string, int> codes_;
  int loopsBroken_ = 0;
};

}  // namespace qx::pedigree
