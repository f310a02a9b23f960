/*
 * Formats a rabbit of the graph and a coefficient as Windows-1251 text for the pedigree output.
 */
#include "pedigree/PedigreeText.h"

#include <cstdio>

#include "platform/Cp1251.h"

namespace qx::pedigree {

using namespace qx::literals;

std::string RabbitText(const TPedigreeGraph& graph, int index) {
  const TPedigreeRabbit& rabbit = graph.Rabbit(index);
  if (rabbit.code.empty()) return rabbit.name.empty() ? "?" : rabbit.name;
  if (!rabbit.hasCard) return rabbit.code + " (нет карточки)"_cp;
  std::string text = rabbit.code;
  if (!rabbit.name.empty()) text += " " + rabbit.name;
  if (!rabbit.birthDate.empty()) text += ", " + rabbit.birthDate;
  return text;
}

std::string PercentText(double coefficient) {
  char text[64];
  // For example, 0.125 prints "12.5000" and is trimmed to "12,5 %", while 0.0000001 prints
  // "0.0000" and becomes "0", then "< 0,0001 %".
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

}  // namespace qx::pedigree
