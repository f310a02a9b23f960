#pragma once
// Small farms for the report tests: cage, rabbit and report definition cards written into the
// card files of a temporary data folder as the modules write them, and the report produced from
// them as the report window produces it. Texts here are UTF-8; the files hold Windows-1251.

#include <string>
#include <utility>
#include <vector>

#include "report/ReportAlgorithms.h"
#include "support/DatabaseFixture.h"
#include "support/TempDir.h"

namespace rabbit {

struct FarmEvent {
  std::string date;
  std::string code;     // the events catalog's code: "!0", "!2", "!9", ...
  std::string partner;  // a mating's male ("ККР")
};

struct FarmRabbit {
  std::string code;
  std::string cage;  // the cage's code
  std::string nickname;
  std::string sex;  // "0", "1", "2" or empty for none
  std::string birth;
  std::string pedigree;
  std::vector<FarmEvent> events;
  std::vector<std::string> vaccinations;  // dates
};

struct FarmCage {
  std::string code;
  std::string name;
};

struct FarmDefinition {
  std::string code;
  std::string name;
  std::string algorithm;  // "АЛГ"; empty: not written
  std::string birthDays;  // "ОТДР"
  std::string vaccinationDays;
  std::vector<std::pair<std::string, std::string>> rules;  // event code, day count
  std::vector<std::string> exclusions;
};

qx::Card CardOf(const FarmRabbit& rabbit);
qx::Card CardOf(const FarmCage& cage);
qx::Card CardOf(const FarmDefinition& definition);

// UTF-8 text in Windows-1251 and back.
std::string Cp(const std::string& utf8);
std::vector<std::string> Utf8Lines(const std::vector<std::string>& cp1251);

class ReportFarm {
 public:
  // The data folder, ending with "/", in Windows-1251.
  const std::string& Data() const { return data_.Path(); }

  // Replaces the card file of the data folder (none of the kind given: the file stays absent).
  void Cages(const std::vector<FarmCage>& cages);
  void Rabbits(const std::vector<FarmRabbit>& rabbits);
  void Definitions(const std::vector<FarmDefinition>& definitions);

  // Opens the report of the definition (its report-list line) for the date and produces it,
  // the question answered with `answer`; the lines in UTF-8.
  std::vector<std::string> Produce(const FarmDefinition& definition, const std::string& date,
                                   TGroupAnswer answer = TGroupAnswer::Right);
  // The same with the definitions written first, for a report over the farm's rabbits.
  std::vector<std::string> Report(const FarmDefinition& definition, const std::string& date,
                                  TGroupAnswer answer = TGroupAnswer::Right);
  // The state of the last Produce.
  const TReportState& State() const { return state_; }

 private:
  qx::TempDir data_;
  TReportState state_;
};

}  // namespace rabbit
