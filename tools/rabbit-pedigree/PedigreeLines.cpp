/*
 * Builds the printed lines for one rabbit: its own line, a warning when its pedigree code could
 * not be read whole, its ancestors indented by generation, its coefficient of inbreeding, and the
 * common-ancestor lines from the pedigree library.
 */
#include "PedigreeLines.h"

#include "pedigree/PedigreeText.h"
#include "platform/Cp1251.h"

namespace rabbit::pedigree_tool {
namespace {

using namespace qx::literals;
using qx::pedigree::AddCommonAncestorLines;
using qx::pedigree::PercentText;
using qx::pedigree::RabbitText;
using qx::pedigree::TInbreeding;
using qx::pedigree::TPedigreeGraph;

void AddAncestors(const TPedigreeGraph& graph, int rabbit, int generation,
                  std::vector<std::string>& lines) {
  // Recursion stops after kGenerations: parents are generation 1 with 2 spaces of indent, and
  // great-great-grandparents are generation 4 with 8.
  if (generation > kGenerations) return;
  const auto parents = graph.FatherAndMother(rabbit);
  const char* const roles[] = {"Отец: "_cp, "Мать: "_cp};
  for (int slot = 0; slot < 2; ++slot) {
    // A negative index means no known parent, so that branch prints no line at all.
    if (parents[slot] < 0) continue;
    lines.push_back(std::string(2 * generation, ' ') + roles[slot] +
                    RabbitText(graph, parents[slot]));
    // Depth first: the father's whole line of ancestors comes before the mother's line.
    AddAncestors(graph, parents[slot], generation + 1, lines);
  }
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
  AddCommonAncestorLines(graph, inbreeding.OfRabbit(rabbit), lines);
  return lines;
}

}  // namespace rabbit::pedigree_tool
