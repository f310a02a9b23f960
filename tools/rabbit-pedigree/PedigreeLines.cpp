#include "PedigreeText.h"

#include <cstdio>

#include "platform/Cp1251.h"

namespace rabbit::pedigree_tool {
namespace {

using namespace qx::literals;
using qx::pedigree::TInbreeding;
using qx::pedigree::TKinship;
using qx::pedigree::TPedigreeGraph;

// Code, nickname and birth date from the card; the code alone for an ancestor whose card is
// gone; the name as typed for one chosen from no list.
std::string Describe(const TPedigreeGraph& graph, int index) {
  const auto& rabbit = graph.Rabbit(index);
  if (rabbit.code.empty()) return rabbit.name.empty() ? "?" : rabbit.name;
  if (!rabbit.hasCard) return rabbit.code + " (нет карточки)"_cp;
  std::string text = rabbit.code;
  if (!rabbit.name.empty()) text += " " + rabbit.name;
  if (!rabbit.birthDate.empty()) text += ", " + rabbit.birthDate;
  return text;
}

void AddAncestors(const TPedigreeGraph& graph, int rabbit, int generation,
                  std::vector<std::string>& lines) {
  if (generation > kGenerations) return;
  const auto parents = graph.FatherAndMother(rabbit);
  const char* const roles[] = {"Отец: "_cp, "Мать: "_cp};
  for (int slot = 0; slot < 2; ++slot) {
    if (parents[slot] < 0) continue;
    lines.push_back(std::string(2 * generation, ' ') + roles[slot] +
                    Describe(graph, parents[slot]));
    AddAncestors(graph, parents[slot], generation + 1, lines);
  }
}

void AddCommonAncestors(const TPedigreeGraph& graph, const TKinship& kinship,
                        std::vector<std::string>& lines) {
  if (kinship.ancestors.empty()) {
    lines.push_back("Общих предков нет"_cp);
    return;
  }
  lines.push_back("Общие предки:"_cp);
  for (const auto& common : kinship.ancestors) {
    lines.push_back("  " + Describe(graph, common.rabbit) + ": " + Percent(common.contribution));
  }
  if (!kinship.complete) lines.push_back("  (не все: путей между предками слишком много)"_cp);
}

}  // namespace

std::string Percent(double coefficient) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", coefficient * 100.0);
  std::string percent = text;
  while (percent.back() == '0') percent.pop_back();
  if (percent.back() == '.') percent.pop_back();
  if (percent == "0" && coefficient > 0) percent = "< 0.0001";
  for (char& ch : percent) {
    if (ch == '.') ch = ',';
  }
  return percent + " %";
}

std::vector<std::string> RabbitLines(const TPedigreeGraph& graph, TInbreeding& inbreeding,
                                     int rabbit) {
  std::vector<std::string> lines{Describe(graph, rabbit)};
  if (!graph.Rabbit(rabbit).wellFormed) {
    lines.push_back("Код родословной нарушен: показано то, что удалось прочитать"_cp);
  }
  AddAncestors(graph, rabbit, 1, lines);
  lines.push_back("Коэффициент инбридинга: "_cp + Percent(inbreeding.Of(rabbit)));
  AddCommonAncestors(graph, inbreeding.OfRabbit(rabbit), lines);
  return lines;
}

std::vector<std::string> PairLines(const TPedigreeGraph& graph, TInbreeding& inbreeding,
                                   int buck, int doe) {
  const TKinship kinship = inbreeding.Kinship(buck, doe);
  std::vector<std::string> lines{"Самец: "_cp + Describe(graph, buck),
                                 "Самка: "_cp + Describe(graph, doe),
                                 "Коэффициент инбридинга помета: "_cp +
                                     Percent(kinship.coefficient)};
  AddCommonAncestors(graph, kinship, lines);
  if (kinship.coefficient > kWarnAbove) {
    lines.push_back("Внимание: коэффициент выше "_cp + Percent(kWarnAbove) +
                    ", близкородственное спаривание"_cp);
  }
  return lines;
}

}  // namespace rabbit::pedigree_tool
