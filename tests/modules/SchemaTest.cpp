// The schema of the card files against what the files must hold: file names, each module's
// field dictionary (the entries it writes and those it removes) and the reserved cards.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "schema/CardFiles.h"
#include "schema/CatalogCard.h"
#include "schema/Dictionaries.h"
#include "schema/ReportCard.h"
#include "support/ExpectedCardFiles.h"

namespace qx {
namespace {

using ::testing::ElementsAreArray;

// Each card file's base name matches the expected one, and FileName appends the database extension
// to it.
TEST(SchemaTest, CardFilesHaveTheirNames) {
  const struct {
    schema::TCardFile file;
    const char* base;
  } cases[] = {
      {schema::kRabbitFile, expected::kRabbitFile},
      {schema::kLegacyRabbitFile, expected::kLegacyRabbitFile},
      {schema::kCageFile, expected::kCageFile},
      {schema::kEventsFile, expected::kEventsFile},
      {schema::kVaccinationsFile, expected::kVaccinationsFile},
      {schema::kLedgerFile, expected::kLedgerFile},
      {schema::kReportFile, expected::kReportFile},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.file.base, std::string(c.base));
    EXPECT_EQ(c.file.FileName(), std::string(c.base) + expected::kDatabaseExt);
  }
}

// Each entry with an empty name is counted as a dropped field code; every other entry becomes a
// written code and name pair. Both lists are compared in order with the expected dictionary, with
// Describe appended so a failure prints what was written.
TEST(SchemaTest, EachModuleWritesItsDictionaryAndRemovesTheFieldsItNoLongerUses) {
  const struct {
    const char* module;
    std::span<const schema::TDictionaryEntry> schema;
    const expected::Dictionary& expected;
  } cases[] = {
      {"Herdary", schema::RabbitDictionary(), expected::RabbitDictionary()},
      {"Cagery", schema::CageDictionary(), expected::CageDictionary()},
      {"Lexicary", schema::CatalogDictionary(), expected::CatalogDictionary()},
      {"Ledgery", schema::LedgerDictionary(), expected::LedgerDictionary()},
      {"Reportry", schema::ReportDictionary(), expected::ReportDictionary()},
  };
  for (const auto& c : cases) {
    Card written;
    std::vector<std::string> dropped;
    for (const schema::TDictionaryEntry& entry : c.schema) {
      // An empty name is detected by its first character alone.
      if (*entry.name == '\0') {
        dropped.push_back(entry.code);
      } else {
        written.emplace_back(entry.code, entry.name);
      }
    }
    EXPECT_THAT(written, ElementsAreArray(c.expected.entries)) << c.module << Describe(written);
    EXPECT_THAT(dropped, ElementsAreArray(c.expected.dropped)) << c.module;
  }
}

// The reserved events become cards with code, name, kind and the protected flag; the built-in
// reports become cards with code, name, the algorithm flag and the protected flag. Both are
// compared in order.
TEST(SchemaTest, ReservedCardsAreTheEventsAndReportsTheSystemReads) {
  namespace catalog = schema::catalog;
  namespace report = schema::report;
  std::vector<Card> events;
  for (const catalog::TReservedEvent& event : catalog::kReservedEvents) {
    events.push_back({{catalog::kFieldCode, event.code},
                      {catalog::kFieldName, event.name},
                      {catalog::kFieldKind, event.kind},
                      {catalog::kFieldProtected, catalog::kYes}});
  }
  EXPECT_THAT(events, ElementsAreArray(expected::ReservedEvents())) << Describe(events);
  std::vector<Card> reports;
  for (const report::TBuiltInReport& builtIn : report::kBuiltInReports) {
    reports.push_back({{report::kFieldCode, builtIn.code},
                       {report::kFieldReportName, builtIn.name},
                       {report::kFieldAlgorithm, report::kYes},
                       {report::kFieldProtected, report::kYes}});
  }
  EXPECT_THAT(reports, ElementsAreArray(expected::BuiltInReports())) << Describe(reports);
}

}  // namespace
}  // namespace qx
