#pragma once
// The texts by which the pedigree tools and the rabbit card name a rabbit of the pedigree graph
// and a coefficient. All texts are Windows-1251.

#include <string>

#include "pedigree/PedigreeGraph.h"

namespace qx::pedigree {

// Code, nickname and birth date from the card; the code and "(нет карточки)" for an ancestor
// whose card is gone; the name as typed for one chosen from no list ("?" for none).
std::string RabbitText(const TPedigreeGraph& graph, int rabbit);

// A coefficient in percent with up to four decimals and a decimal comma: "12,5 %"; "< 0,0001 %"
// for one above zero that rounds to nothing.
std::string PercentText(double coefficient);

}  // namespace qx::pedigree
