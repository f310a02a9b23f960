/*
 * Checks Wright's inbreeding and kinship coefficients on small herds built by hand. Each case
 * builds a TPedigreeFarm, turns its herd into a TPedigreeGraph, and asks TInbreeding for either a
 * rabbit's own coefficient or a litter's. It then compares the common ancestors and their
 * contributions with the expected ones. Further tests pair a rabbit with itself and check that the
 * graph breaks loops and puts parents before offspring. The last test checks which record wins
 * when a card and a nested code disagree.
 */
#include "pedigree/Inbreeding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "pedigree/PedigreeFarm.h"
#include "platform/Cp1251.h"

namespace qx::pedigree {
namespace {

using namespace qx::literals;
using Ancestors = std::vector<std::pair<std::string, double>>;  // code, contribution

// The founders 1 and 2, their full sibs 3 and 4, and 5 out of the sibs.
TPedigreeFarm FullSibs() {
  TPedigreeFarm farm;
  // 5's parents share both founders. Each of the paths 3-1-4 and 3-2-4 runs through three rabbits
  // and adds (1/2)^3 = 0.125, so 5's coefficient is 0.25.
  farm.Add("1", "", "").Add("2", "", "").Add("3", "1", "2").Add("4", "1", "2").Add("5", "3", "4");
  return farm;
}

// Two lines of `generations` from the founder 0, each generation mated to a typed name, and 99
// out of the two lines' last rabbits: their one common ancestor stands `generations` back.
TPedigreeFarm TwoLines(int generations) {
  TPedigreeFarm farm;
  farm.Add("0", "", "");
  for (const std::string line : {"1", "2"}) {
    std::string parent = "0";
    for (int g = 1; g <= generations; ++g) {
      // The codes 1101..1110 and 2101..2110 never meet between the two lines. Each mother is the
      // same typed name, which the graph keeps as a separate rabbit each time, so the founder 0 is
      // the only common ancestor.
      const std::string code = line + std::to_string(100 + g);
      farm.Add(code, parent, "Мать"_cp);
      parent = code;
    }
  }
  return farm.Add("99", "1" + std::to_string(100 + generations),
                  "2" + std::to_string(100 + generations));
}

// Every ancestor distinct over `generations`: 2^generations founders at the top.
TPedigreeFarm FullTree(int generations) {
  TPedigreeFarm farm;
  int next = 1;
  std::vector<std::string> level;
  // The top level holds 2^generations founders numbered from 1, and each pass pairs neighbours so
  // the level halves until one rabbit is left. For 10 generations that is 1024 founders and 1023
  // offspring, so the last code is 2047.
  for (int i = 0; i < (1 << generations); ++i) {
    level.push_back(std::to_string(next++));
    farm.Add(level.back(), "", "");
  }
  while (level.size() > 1) {
    std::vector<std::string> below;
    for (std::size_t i = 0; i < level.size(); i += 2) {
      below.push_back(std::to_string(next++));
      farm.Add(below.back(), level[i], level[i + 1]);
    }
    level = std::move(below);
  }
  return farm;
}

// One pedigree, the rabbit or pair asked about, the expected coefficient, and the expected common
// ancestors in order with their contributions.
struct Case {
  const char* name;
  std::function<TPedigreeFarm()> farm;
  std::string first;
  std::string second;  // empty: the first rabbit's own coefficient; else the litter's
  double coefficient;
  Ancestors ancestors;
};

TEST(Inbreeding, HandWorkedPedigreesGiveWrightsCoefficients) {
  const double deep = std::ldexp(1.0, -21);  // (1/2)^(10 + 10 + 1)
  for (const Case& c : std::vector<Case>{
           {"full sibs' kit", FullSibs, "5", "", 0.25, {{"1", 0.125}, {"2", 0.125}}},
           {"full sibs mated", FullSibs, "3", "4", 0.25, {{"1", 0.125}, {"2", 0.125}}},
           {"unrelated founders mated", FullSibs, "1", "2", 0.0, {}},
           {"a founder's own", FullSibs, "1", "", 0.0, {}},
           {"half sibs' kit",
            [] {
              TPedigreeFarm farm;
              farm.Add("1", "", "").Add("2", "", "").Add("6", "", "");
              // 3 and 4 share only the father 1, since the mothers 2 and 6 differ, so the one path
              // 3-1-4 gives (1/2)^3 = 0.125.
              return farm.Add("3", "1", "2").Add("4", "1", "6").Add("5", "3", "4");
            },
            "5",
            "",
            0.125,
            {{"1", 0.125}}},
           {"parent x offspring",
            [] {
              TPedigreeFarm farm;
              // 5 is 1 x 3, and 3 is 1's own offspring. The path 1-3 holds two rabbits, so
              // ancestor 1 gives (1/2)^2 = 0.25.
              return farm.Add("1", "", "").Add("2", "", "").Add("3", "1", "2").Add("5", "1", "3");
            },
            "5",
            "",
            0.25,
            {{"1", 0.25}}},
           {"first cousins",
            [] {
              TPedigreeFarm farm = FullSibs();
              // 15 and 16 are children of the full sibs 3 and 4 with unrelated mates. The paths
              // 15-3-1-4-16 and 15-3-2-4-16 hold five rabbits each, (1/2)^5 = 0.03125 apiece,
              // 0.0625 together.
              farm.Add("7", "", "").Add("8", "", "").Add("15", "3", "7").Add("16", "4", "8");
              return farm.Add("9", "15", "16");
            },
            "9",
            "",
            0.0625,
            {{"1", 0.03125}, {"2", 0.03125}}},
           {"half sibs through an inbred ancestor",
            [] {
              TPedigreeFarm farm = FullSibs();
              // 10 and 12 share the parent 5, itself inbred at 0.25, so the path 10-5-12 gives
              // (1/2)^3 x (1 + 0.25). 1 and 2 add no path of their own, because reaching them from
              // either side passes through 5 again.
              farm.Add("11", "", "").Add("13", "", "").Add("10", "5", "11").Add("12", "5", "13");
              return farm.Add("14", "10", "12");
            },
            "14",
            "",
            0.125 * 1.25,
            {{"5", 0.125 * 1.25}}},
           {"ten generations back on both sides",
            [] { return TwoLines(10); },
            "99",
            "",
            deep,
            {{"0", deep}}},
           {"ten generations without a loop", [] { return FullTree(10); }, "2047", "", 0.0, {}},
           {"typed names alike are different rabbits",
            [] {
              TPedigreeFarm farm;
              // The parents of 3 and 4 are only typed names, not codes of the herd. The two pairs
              // therefore count as four distinct rabbits, and 5 has no common ancestor.
              farm.Add("3", "Вася"_cp, "Маша"_cp).Add("4", "Вася"_cp, "Маша"_cp);
              return farm.Add("5", "3", "4");
            },
            "5",
            "",
            0.0,
            {}},
           {"a litter's code written mother first",
            [] {
              TPedigreeFarm farm = FullSibs();
              // 6's card carries a litter's code with 4 written before 3. The order of the parents
              // leaves the 0.25 of a full sibs' kit unchanged.
              farm.herd.push_back(
                  {"6", "4(" + farm.Pedigree("4") + ")&3(" + farm.Pedigree("3") + ")", "", "", ""});
              return farm;
            },
            "6",
            "",
            0.25,
            {{"1", 0.125}, {"2", 0.125}}},
           {"ancestors known only from the pedigree codes",
            [] {
              TPedigreeFarm farm = FullSibs();
              // With the cards of 1 to 4 gone, the graph learns them only from the codes nested in
              // 5's pedigree, where 3 and 4 both name 1 and 2. Equal codes are taken as the same
              // rabbits there, so 0.25 still comes out.
              farm.herd.erase(farm.herd.begin(), farm.herd.begin() + 4);  // only 5 has a card
              return farm;
            },
            "5",
            "",
            0.25,
            {{"1", 0.125}, {"2", 0.125}}},
       }) {
    SCOPED_TRACE(c.name);
    const TPedigreeFarm farm = c.farm();
    // TInbreeding works on the graph, and Find turns a code into a graph index that is negative
    // when the code is absent.
    const TPedigreeGraph graph(farm.herd);
    TInbreeding inbreeding(graph);
    const int first = graph.Find(c.first);
    ASSERT_GE(first, 0);
    TKinship kinship;
    // An empty second code asks for the first rabbit's own coefficient. Otherwise the pair are a
    // litter's parents, checked in both orders and once more through their ancestries, and all
    // three answers must agree.
    if (c.second.empty()) {
      EXPECT_DOUBLE_EQ(inbreeding.Of(first), c.coefficient);
      kinship = inbreeding.OfRabbit(first);
    } else {
      const int second = graph.Find(c.second);
      ASSERT_GE(second, 0);
      EXPECT_DOUBLE_EQ(inbreeding.OfLitter(first, second), c.coefficient);
      EXPECT_DOUBLE_EQ(inbreeding.OfLitter(second, first), c.coefficient);
      EXPECT_DOUBLE_EQ(
          inbreeding.OfLitter(inbreeding.AncestryOf(first), inbreeding.AncestryOf(second)),
          c.coefficient);
      kinship = inbreeding.Kinship(first, second);
    }
    // Kinship must give the same value again, with every case expected to be complete.
    EXPECT_DOUBLE_EQ(kinship.coefficient, c.coefficient);
    EXPECT_TRUE(kinship.complete);
    Ancestors found;
    double sum = 0;
    for (const TCommonAncestor& a : kinship.ancestors) {
      found.emplace_back(graph.Rabbit(a.rabbit).code, a.contribution);
      sum += a.contribution;
    }
    EXPECT_EQ(found, c.ancestors);
    // Wright's paths and the relationship's factor agree.
    EXPECT_DOUBLE_EQ(sum, c.coefficient);
  }
}

TEST(Inbreeding, ARabbitWithItselfIsHalfOfOneAndItsOwnCoefficient) {
  const TPedigreeFarm farm = FullSibs();
  const TPedigreeGraph graph(farm.herd);
  TInbreeding inbreeding(graph);
  // A rabbit's kinship with itself is half of one plus its own coefficient: 0.5 x (1 + 0) = 0.5
  // for the founder 1, and 0.5 x (1 + 0.25) = 0.625 for 5. The first listed ancestor carries that
  // whole value.
  for (const auto& [code, expected] : {std::pair{"1", 0.5}, std::pair{"5", 0.625}}) {
    const int rabbit = graph.Find(code);
    EXPECT_DOUBLE_EQ(inbreeding.OfLitter(rabbit, rabbit), expected) << code;
    const TAncestry ancestry = inbreeding.AncestryOf(rabbit);
    EXPECT_DOUBLE_EQ(inbreeding.OfLitter(ancestry, ancestry), expected) << code;
    EXPECT_DOUBLE_EQ(inbreeding.Kinship(rabbit, rabbit).ancestors.at(0).contribution, expected);
  }
}

TEST(PedigreeGraph, ParentsComeBeforeOffspringAndLoopsAreBroken) {
  TPedigreeFarm farm = FullTree(4);
  // Damaged records: rabbits that name each other, and one that names itself.
  farm.herd.push_back({"100", "101()&x", "", "", ""});
  farm.herd.push_back({"101", "100()&y", "", "", ""});
  farm.herd.push_back({"102", "102()&5()", "", "", ""});
  const TPedigreeGraph graph(farm.herd);
  // The 100-101 loop and 102's self-reference make two broken loops. Afterwards each parent's
  // index lies below its offspring's, and the rabbits in loops come out with a coefficient of 0.
  EXPECT_EQ(graph.LoopsBroken(), 2);
  for (int rabbit = 0; rabbit < graph.Size(); ++rabbit) {
    for (const int parent : graph.Rabbit(rabbit).parents) EXPECT_LT(parent, rabbit);
  }
  TInbreeding inbreeding(graph);
  for (const char* code : {"100", "101", "102"}) {
    EXPECT_EQ(inbreeding.Of(graph.Find(code)), 0.0) << code;
  }
}

TEST(PedigreeGraph, ACardsOwnCodeNamesItsParentsBeforeACodeNestingIt) {
  TPedigreeFarm farm;
  // 3's card says 1 x 2; the code of 5 nests an older, different 3, and a 4 that has no card.
  farm.herd.push_back({"3", "1()&2()", "Третий"_cp, "01.02.2014", "1"});
  farm.herd.push_back({"5", "3(7()&8())&4(1()&Маша)"_cp, "Пятый"_cp, "", "2"});
  farm.herd.push_back({"3", "9()&9()", "Двойник"_cp, "", "1"});
  const TPedigreeGraph graph(farm.herd);
  // A missing parent's index is written as "-", so the concatenated parents stay readable.
  const auto codeOf = [&](int rabbit) {
    return rabbit < 0 ? std::string("-") : graph.Rabbit(rabbit).code;
  };
  // Of the two cards coded 3, the first keeps its name, date and parents. The 7 and 8 nested under
  // 3 in 5's code never enter the graph.
  const TPedigreeRabbit& third = graph.Rabbit(graph.Find("3"));
  EXPECT_EQ(third.name, "Третий"_cp);
  EXPECT_EQ(third.birthDate, "01.02.2014");
  EXPECT_TRUE(third.hasCard);
  EXPECT_EQ(codeOf(third.parents[0]) + codeOf(third.parents[1]), "12");
  EXPECT_EQ(graph.Find("7"), -1);
  // 4 has no card, so its parents come from 5's code: the herd's 1, and the typed mother, which
  // has a name but an empty code.
  const TPedigreeRabbit& fourth = graph.Rabbit(graph.Find("4"));
  EXPECT_FALSE(fourth.hasCard);
  EXPECT_EQ(codeOf(fourth.parents[0]), "1");
  EXPECT_EQ(graph.Rabbit(fourth.parents[1]).name, "Маша"_cp);
  EXPECT_EQ(graph.Rabbit(fourth.parents[1]).code, "");
  // 5 is 3 x 4, half sibs through 1.
  TInbreeding inbreeding(graph);
  EXPECT_DOUBLE_EQ(inbreeding.Of(graph.Find("5")), 0.125);
}

}  // namespace
}  // namespace qx::pedigree
