/*
 * Builds the text lines shown for a planned pair. They are the buck, the doe, the litter's
 * coefficient from Kinship, the common ancestors with their contributions in the kinship's order,
 * and a warning above kWarnAbove. With no common ancestors, a single line says so in place of the
 * heading and list.
 */
#include "pedigree/PairLines.h"

#include "pedigree/PedigreeText.h"
#include "platform/Cp1251.h"

namespace qx::pedigree {

void AddCommonAncestorLines(const TPedigreeGraph& graph, const TKinship& kinship,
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
  // The note comes after the ancestors that were listed, since those are only part of the list.
  if (!kinship.complete) lines.push_back("  (не все: путей между предками слишком много)"_cp);
}

std::vector<std::string> PairLines(const TPedigreeGraph& graph, TInbreeding& inbreeding, int buck,
                                   int doe) {
  const TKinship kinship = inbreeding.Kinship(buck, doe);
  std::vector<std::string> lines{
      "Самец: "_cp + RabbitText(graph, buck), "Самка: "_cp + RabbitText(graph, doe),
      "Коэффициент инбридинга помета: "_cp + PercentText(kinship.coefficient)};
  AddCommonAncestorLines(graph, kinship, lines);
  // Strictly greater: a coefficient equal to kWarnAbove gets no warning.
  if (kinship.coefficient > kWarnAbove) {
    lines.push_back("Внимание: коэффициент выше "_cp + PercentText(kWarnAbove) +
                    ", близкородственное спаривание"_cp);
  }
  return lines;
}

}  // namespace qx::pedigree
