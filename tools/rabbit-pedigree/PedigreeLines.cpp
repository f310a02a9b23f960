#include "PedigreeLines.h"

#include "pedigree/PedigreeText.h"
#include "platform/Cp1251.h"

namespace rabbit::pedigree_tool {
namespace {

using namespace qx::literals;
using qx::pedigree::PercentText;
using qx::pedigree::RabbitText;
using qx::pedigree::TInbreeding;
using qx::pedigree::TKinship;
using qx::pedigree::TPedigreeGraph;

void AddAncestors(const TPedigreeGraph& graph, int rabbit, int generation,
                  std::vector<std::string>& lines) {
  if (generation > kGenerations) return;
  const auto parents = graph.FatherAndMother(rabbit);
  const char* const roles[] = {"Отец: "_cp, "Мать: "_cp};
  for (int slot = 0; slot < 2; ++slot) {
    if (parents[slot] < 0) continue;
    lines.push_back(std::string(2 * generation, ' ') + roles[slot] +
                    RabbitText(graph, parents[slot]));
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
    lines.push_back("  " + RabbitText(graph, common.rabbit) + ": " +
                    PercentText(common.contribution));
  }
  if (!kinship.complete) lines.push_back("  (не все: путей между предками слишком много)"_cp);
}

}  // namespace

std::vector<std::string> RabbitLines(const TPedigreeGraph& graph, TInbreeding& inbreeding,
                                     int rabbit) {
  std::vector<std::string> lines{RabbitText(graph, rabbit)};
  if (!graph.Rabbit(rabbit).wellFormed) {
    lines.push_back("Код родословной нарушен: показано то, что удалось прочитать"_cp);
  }
  AddAncestors(graph, rabbit, 1, lines);
  lines.push_back("Коэффициент инбридинга: "_cp + PercentText(inbreeding.Of(rabbit)));
  AddCommonAncestors(graph, inbreeding.OfRabbit(rabbit), lines);
  return lines;
}

std::vector<std::string> PairLines(const TPedigreeGraph& graph, TInbreeding& inbreeding, int buck,
                                   int doe) {
  const TKinship kinship = inbreeding.Kinship(buck, doe);
  std::vector<std::string> lines{
      "Самец: "_cp + RabbitText(graph, buck), "Самка: "_cp + RabbitText(graph, doe),
      "Коэффициент инбридинга помета: "_cp + PercentText(kinship.coefficient)};
  AddCommonAncestors(graph, kinship, lines);
  if (kinship.coefficient > kWarnAbove) {
    lines.push_back("Внимание: коэффициент выше "_cp + PercentText(kWarnAbove) +
                    ", близкородственное спаривание"_cp);
  }
  return lines;
}

}  // namespace rabbit::pedigree_tool
