#pragma once
// What the card files of the system must hold, written out once here and on purpose apart from
// the schema (framework/schema): each file's name, the field dictionary its module writes as
// system record 1, and the reserved cards a new file starts with. The schema's test holds the
// schema to these; the module tests hold the files the modules write to them. Every other test
// takes names and codes from the schema.

#include <string>
#include <vector>

#include "support/DatabaseFixture.h"

namespace qx::expected {

// The base names of the card files; the file is "<base>.QXB" in the data folder.
inline constexpr const char* kRabbitFile = "Rabbit";
inline constexpr const char* kLegacyRabbitFile = "Rabit";
inline constexpr const char* kCageFile = "Klet";
inline constexpr const char* kEventsFile = "Sob";
inline constexpr const char* kVaccinationsFile = "Vacsina";
inline constexpr const char* kLedgerFile = "Balans";
inline constexpr const char* kReportFile = "Otch";
inline constexpr const char* kDatabaseExt = ".QXB";

// A module's part of the field dictionary: the entries it writes after the engine's, in order,
// and the codes it removes from a dictionary that an older program wrote.
struct Dictionary {
  Card entries;
  std::vector<std::string> dropped;
};
const Dictionary& RabbitDictionary();
const Dictionary& CageDictionary();
const Dictionary& CatalogDictionary();  // both catalogs
const Dictionary& LedgerDictionary();
const Dictionary& ReportDictionary();

// The engine's entries, first in every dictionary: the card code and the three use counters.
Card EngineDictionary();
// System record 1 of a new file of that module: the engine's entries, then the module's.
Card DictionaryCard(const Dictionary& dictionary);

// The cards after the dictionary in a new events catalog and a new report-definitions file.
std::vector<Card> ReservedEvents();
std::vector<Card> BuiltInReports();

}  // namespace qx::expected
