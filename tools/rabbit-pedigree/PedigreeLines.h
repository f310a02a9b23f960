#pragma once
// What rabbit-pedigree prints, as Windows-1251 lines: a rabbit's pedigree over four generations
// with its coefficient of inbreeding, or a planned litter's coefficient, and the common ancestors.

#include <string>
#include <vector>

#include "pedigree/Inbreeding.h"
#include "pedigree/PairLines.h"
#include "pedigree/PedigreeGraph.h"

namespace rabbit::pedigree_tool {

// The generations of ancestors the pedigree shows, as a pedigree certificate does.
inline constexpr int kGenerations = 4;

std::vector<std::string> RabbitLines(const qx::pedigree::TPedigreeGraph& graph,
                                     qx::pedigree::TInbreeding& inbreeding, int rabbit);
// The pair's lines come from the pedigree library, shared with the rabbit list.
using qx::pedigree::PairLines;

}  // namespace rabbit::pedigree_tool
