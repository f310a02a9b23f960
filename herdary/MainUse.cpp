#include "herdary/MainUse.h"

#include <utility>

#include "herdary/Fields.h"
#include "herdary/NameTitle.h"

namespace herdary {
namespace {

// The field dictionary's entries in the order they are set; an empty name removes the entry
// (a dictionary refreshed on an older file loses it).
constexpr std::pair<const char*, const char*> kDictionary[] = {
    {kFieldPedigree, "Код"_cp},
    {kFieldBirthDate, "Дата рождения"_cp},
    {kFieldBirthPlace, "Место р-ния"_cp},
    {kFieldNickname, " "},
    {kFieldNamePart2, " "},
    {kFieldNamePart3, " "},
    {kFieldBirthCountry, ""},
    {kFieldBirthRegion, ""},
    {kFieldBirthTown, ""},
    {kFieldBirthSettlement, ""},
    {kFieldCitizenship, ""},
    {kFieldNationality, ""},
    {kFieldSex, ""},
    {kFieldEventDate, "Дата события"_cp},
    {kFieldEventName, "Событие"_cp},
    {kFieldVaccinationDate, "Дата прививки"_cp},
    {kFieldVaccinationName, "Тип прививки"_cp},
    {kFieldFormerSurname, " "},
    {kFieldFormerName, " "},
    {kFieldFormerPatronymic, " "},
    {kFieldFormerFrom, "Дата"_cp},
    {kFieldFormerUntil, "Конец"_cp},
    {kFieldExtra1, ""},
    {kFieldExtra2, ""},
    {kFieldExtra3, ""},
    {kFieldExtra4, ""},
};

}  // namespace

std::string TMainUse::CardTitle(int /*kind*/, qx::TQXBFields& card) {
  return NameTitle(card);
}

void TMainUse::FillSystemRecord(qx::TQXBase& card, int n) {
  TQXBUseIt::FillSystemRecord(card, n);
  if (n != 1) return;
  for (const auto& [code, name] : kDictionary) card.SetField(code, name);
}

}  // namespace herdary
