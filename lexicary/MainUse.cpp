/*
 * Answers the framework's questions for a catalog file: its word forms, an entry's title and the
 * contents of record 1. After the system record, it compares the file's base name with the events
 * file and sets how many initial entries to write. FillInitRecord then fills entry n from the
 * reserved events table, counting from 1.
 */
#include "lexicary/MainUse.h"

#include <string_view>

#include "lexicary/Fields.h"
#include "schema/Dictionaries.h"
#include "services/CardWords.h"
#include "services/RussianCase.h"

namespace lexicary {
namespace {

// The same words for both catalogs.
constexpr qx::TCardWords kCardWords = {
    {"событие"_cp, "события"_cp, "событие"_cp, "событие"_cp, "событием"_cp, "событии"_cp},
    {"события"_cp, "событий"_cp, "событиям"_cp, "события"_cp, "событиями"_cp, "событиях"_cp}};

// The card file's base name: the path without its folder and its extension.
std::string_view BaseName(std::string_view path) {
  path.remove_prefix(path.rfind('/') + 1);  // npos + 1 == 0: no folder
  // Example: "data/Sob.dbf" becomes "Sob.dbf" and then "Sob"; with no dot, substr(0, npos) keeps
  // the whole name.
  return path.substr(0, path.rfind('.'));
}

}  // namespace

std::string TMainUse::CardWord(int /*kind*/, int form) {
  return kCardWords.Of(form);
}

std::string TMainUse::CardTitle(int /*kind*/, qx::TQXBFields& card) {
  return card.GetField(kFieldName);
}

void TMainUse::FillSystemRecord(qx::TQXBase& card, int n) {
  TQXBUseIt::FillSystemRecord(card, n);
  if (n != 1) return;
  qx::schema::ApplyDictionary(card, qx::schema::CatalogDictionary());
}

void TMainUse::SystemRecordDone(qx::TQXBase& card) {
  TQXBUseIt::SystemRecordDone(card);
  // Compared without regard to case, so the events file named in any case gets the reserved
  // entries.
  const bool events = qx::SameTextNoCase(BaseName(DbFileName()), qx::schema::kEventsFile.base);
  SetInitCount(events ? static_cast<int>(kReservedEvents.size()) : 0);
}

void TMainUse::FillInitRecord(qx::TQXBase& card, int n) {
  // n counts from 1 and the table from 0; n must stay within the count given to SetInitCount.
  const auto& event = kReservedEvents[static_cast<std::size_t>(n - 1)];
  card.SetField(kFieldCode, event.code);
  card.SetField(kFieldName, event.name);
  card.SetField(kFieldKind, event.kind);
  // Every reserved entry is protected, so its card opens with the name and kind disabled.
  card.SetField(kFieldProtected, kYes);
}

}  // namespace lexicary
