#include "lexicary/MainUse.h"

#include <array>
#include <string_view>
#include <utility>

#include "lexicary/Fields.h"
#include "schema/Dictionaries.h"
#include "services/RussianCase.h"

namespace lexicary {
namespace {

// The word for each form (case 0..5, plus 256 for the plural); the same for both catalogs.
constexpr std::pair<int, const char*> kCardWords[] = {
    {0, "событие"_cp},    {1, "события"_cp},   {2, "событие"_cp},     {3, "событие"_cp},
    {4, "событием"_cp},   {5, "событии"_cp},   {256, "события"_cp},   {257, "событий"_cp},
    {258, "событиям"_cp}, {259, "события"_cp}, {260, "событиями"_cp}, {261, "событиях"_cp},
};

// The card file's base name: the path without its folder and its extension.
std::string_view BaseName(std::string_view path) {
  path.remove_prefix(path.rfind('/') + 1);  // npos + 1 == 0: no folder
  return path.substr(0, path.rfind('.'));
}

}  // namespace

std::string TMainUse::CardWord(int /*kind*/, int form) {
  for (const auto& [wordForm, word] : kCardWords) {
    if (wordForm == form) return word;
  }
  return {};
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
  const bool events = qx::SameTextNoCase(BaseName(DbFileName()), qx::schema::kEventsFile.base);
  SetInitCount(events ? static_cast<int>(kReservedEvents.size()) : 0);
}

void TMainUse::FillInitRecord(qx::TQXBase& card, int n) {
  const auto& event = kReservedEvents[static_cast<std::size_t>(n - 1)];
  card.SetField(kFieldCode, event.code);
  card.SetField(kFieldName, event.name);
  card.SetField(kFieldKind, event.kind);
  card.SetField(kFieldProtected, kYes);
}

}  // namespace lexicary
