#pragma once
// The pedigree certificate: an RTF document (Windows-1251, like the reports) with the rabbit, its
// ancestors over four generations in the usual layout, from left to right (parents, then
// grandparents, ...; each ancestor's father above its mother, spanning the rows of its own
// ancestors), and its coefficient of inbreeding with its main common ancestors.

#include <array>
#include <string>
#include <vector>

#include "pedigree/Inbreeding.h"
#include "pedigree/PedigreeGraph.h"

namespace qx::pedigree {

inline constexpr int kCertificateGenerations = 4;

// The ancestors generation by generation: [g][p] is the p-th of the 2^(g+1) ancestors g + 1
// generations back, fathers at even positions; -1 where unknown.
std::vector<std::vector<int>> AncestorColumns(const TPedigreeGraph& graph, int rabbit,
                                              int generations);

// The whole document.
std::string CertificateRtf(const TPedigreeGraph& graph, int rabbit, const TKinship& kinship);

}  // namespace qx::pedigree
