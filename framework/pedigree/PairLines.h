#pragma once
// A planned pair as Windows-1251 lines, the same for the pedigree tool and the rabbit list's
// trial mating: the buck, the doe, the litter's coefficient of inbreeding, the common ancestors
// with their contributions, and a warning when the coefficient is above kWarnAbove.

#include <string>
#include <vector>

#include "pedigree/Inbreeding.h"
#include "pedigree/PedigreeGraph.h"

namespace qx::pedigree {

// A litter above this coefficient gets a warning.
inline constexpr double kWarnAbove = 0.125;

// "Общие предки:" and one indented line per ancestor with its contribution, or "Общих предков
// нет"; a last line when the list is not complete.
void AddCommonAncestorLines(const TPedigreeGraph& graph, const TKinship& kinship,
                            std::vector<std::string>& lines);

std::vector<std::string> PairLines(const TPedigreeGraph& graph, TInbreeding& inbreeding, int buck,
                                   int doe);

}  // namespace qx::pedigree
