/*
 * Builds the card files a report reads from plain UTF-8 test structures. Each CardOf turns a
 * rabbit, cage or report definition into a card of coded fields in Windows-1251. Cages, Rabbits
 * and Definitions then replace the matching card file in the farm's temporary data folder with
 * those cards, or delete it when the list is empty. Produce opens the definition's report-list
 * line in the kept report state for a date, runs ProduceReport over the data folder with a fixed
 * answer, and turns the state's lines back into UTF-8. Report writes that one definition first, so
 * Produce reads only it.
 */
#include "host/ReportFarm.h"

#include <cstdio>

#include "host/CardFiles.h"
#include "platform/Cp1251.h"
#include "schema/CageCard.h"
#include "schema/CardFiles.h"
#include "schema/RabbitCard.h"
#include "schema/ReportCard.h"

namespace rabbit {

namespace rabbits = qx::schema::rabbit;
namespace cage = qx::schema::cage;
namespace report = qx::schema::report;

// Every field and cell value passes through here before it lands in a card.
std::string Cp(const std::string& utf8) {
  return qx::Utf8ToCp1251(utf8);
}

// One output line for each input line, in the same order; an empty input gives an empty result.
std::vector<std::string> Utf8Lines(const std::vector<std::string>& cp1251) {
  std::vector<std::string> lines;
  for (const std::string& line : cp1251) lines.push_back(qx::Cp1251ToUtf8(line));
  return lines;
}

namespace {

// Appends a field unless its value is empty (the modules store no empty value).
void Put(qx::Card& card, const char* code, const std::string& utf8) {
  if (!utf8.empty()) card.emplace_back(code, Cp(utf8));
}

// A row group's cell: an empty one is stored as one blank, so the rows stay aligned.
void Cell(qx::Card& card, const char* code, const std::string& utf8) {
  // The blank keeps each column's cell count equal to the row count. For example, two events where
  // only the first has a partner still give two kFieldEventValue cells, the second being " ".
  card.emplace_back(code, utf8.empty() ? std::string(" ") : Cp(utf8));
}

void Replace(const std::string& path, const std::vector<qx::Card>& cards) {
  // An empty list deletes the file instead of writing an empty one; remove's result is not
  // checked, so a file that was never written simply stays absent.
  if (cards.empty()) {
    std::remove(path.c_str());
    return;
  }
  WriteCardFile(path, cards);
}

}  // namespace

// Scalar fields come first and empty ones are skipped. The event group follows column by column
// (date, name, code, kind, value, pedigree), then the vaccination group. For example, rabbit "20"
// in the tests, with three events and two dates, gets 18 event cells and then 4 vaccination cells.
qx::Card CardOf(const FarmRabbit& rabbit) {
  qx::Card card;
  Put(card, rabbits::kFieldCode, rabbit.code);
  Put(card, rabbits::kFieldNickname, rabbit.nickname);
  Put(card, rabbits::kFieldBirthDate, rabbit.birth);
  Put(card, rabbits::kFieldCage, rabbit.cage);
  Put(card, rabbits::kFieldSex, rabbit.sex);
  Put(card, rabbits::kFieldPedigree, rabbit.pedigree);
  // As the card window stores a row group: all cells of a code together, row by row.
  for (const FarmEvent& event : rabbit.events) Cell(card, rabbits::kFieldEventDate, event.date);
  for (std::size_t i = 0; i < rabbit.events.size(); ++i) {
    // Every event row gets the same fixed name text, whatever its code.
    Cell(card, rabbits::kFieldEventName, "Событие");
  }
  for (const FarmEvent& event : rabbit.events) Cell(card, rabbits::kFieldEventCode, event.code);
  // Kind cells are always stored as a single blank, because Cell turns "" into " ".
  for (std::size_t i = 0; i < rabbit.events.size(); ++i) Cell(card, rabbits::kFieldEventKind, "");
  for (const FarmEvent& event : rabbit.events) {
    // An event without a partner still gets a blank cell here, so its row stays aligned.
    Cell(card, rabbits::kFieldEventValue, event.partner);
  }
  for (std::size_t i = 0; i < rabbit.events.size(); ++i) {
    // Pedigree cells of the event group are always blank.
    Cell(card, rabbits::kFieldEventPedigree, "");
  }
  // Vaccination dates, then one fixed name per date: two dates give four cells.
  for (const std::string& date : rabbit.vaccinations) {
    Cell(card, rabbits::kFieldVaccinationDate, date);
  }
  for (std::size_t i = 0; i < rabbit.vaccinations.size(); ++i) {
    Cell(card, rabbits::kFieldVaccinationName, "Прививка");
  }
  return card;
}

// Only code and name are stored; an empty one is left out.
qx::Card CardOf(const FarmCage& farmCage) {
  qx::Card card;
  Put(card, cage::kFieldCode, farmCage.code);
  Put(card, cage::kFieldCageName, farmCage.name);
  return card;
}

// An empty algorithm, birthDays or vaccinationDays is left out. Rules form a three-column group
// (code, fixed name, day count) and exclusions a two-column one. For kWeaning in the tests, two
// rules give 6 cells and one exclusion gives 2.
qx::Card CardOf(const FarmDefinition& definition) {
  qx::Card card;
  Put(card, report::kFieldCode, definition.code);
  Put(card, report::kFieldReportName, definition.name);
  Put(card, report::kFieldBirthDays, definition.birthDays);
  Put(card, report::kFieldVaccinationDays, definition.vaccinationDays);
  Put(card, report::kFieldAlgorithm, definition.algorithm);
  for (const auto& rule : definition.rules) Cell(card, report::kFieldEventCode, rule.first);
  for (std::size_t i = 0; i < definition.rules.size(); ++i) {
    Cell(card, report::kFieldEventName, "Событие");
  }
  for (const auto& rule : definition.rules) Cell(card, report::kFieldEventDays, rule.second);
  for (const std::string& code : definition.exclusions) {
    Cell(card, report::kFieldExclusionCode, code);
  }
  for (std::size_t i = 0; i < definition.exclusions.size(); ++i) {
    Cell(card, report::kFieldExclusionName, "Событие");
  }
  return card;
}

// Cards keep the vector's order, and the file name comes from the schema, placed under the data
// folder.
void ReportFarm::Cages(const std::vector<FarmCage>& cages) {
  std::vector<qx::Card> cards;
  for (const FarmCage& farmCage : cages) cards.push_back(CardOf(farmCage));
  Replace(data_.File(qx::schema::kCageFile.FileName()), cards);
}

void ReportFarm::Rabbits(const std::vector<FarmRabbit>& rabbits) {
  std::vector<qx::Card> cards;
  for (const FarmRabbit& rabbit : rabbits) cards.push_back(CardOf(rabbit));
  Replace(data_.File(qx::schema::kRabbitFile.FileName()), cards);
}

void ReportFarm::Definitions(const std::vector<FarmDefinition>& definitions) {
  std::vector<qx::Card> cards;
  for (const FarmDefinition& definition : definitions) cards.push_back(CardOf(definition));
  Replace(data_.File(qx::schema::kReportFile.FileName()), cards);
}

std::vector<std::string> ReportFarm::Produce(const FarmDefinition& definition,
                                             const std::string& date, TGroupAnswer answer) {
  // The list line is built from the Windows-1251 name and code, just as the window's list entry
  // is, so the report state is opened the same way the window opens it.
  state_.Open(ReportListLine(Cp(definition.name), Cp(definition.code)), date);
  // The lambda keeps a copy of answer and ignores the question, so every question ProduceReport
  // asks gets the same answer.
  ProduceReport(state_, Data(), [answer](const TGroupQuestion&) { return answer; });
  // The state holds Windows-1251 lines; converting them lets tests compare against UTF-8 literals.
  return Utf8Lines(state_.Lines());
}

std::vector<std::string> ReportFarm::Report(const FarmDefinition& definition,
                                            const std::string& date, TGroupAnswer answer) {
  // This overwrites the report file with only this definition, dropping any written before.
  Definitions({definition});
  return Produce(definition, date, answer);
}

}  // namespace rabbit
