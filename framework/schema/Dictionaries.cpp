/*
 * Fixed tables of field codes and captions, one per card layout. The getters expose them as spans,
 * and ApplyDictionary writes one onto a dictionary card in table order.
 */
#include "schema/Dictionaries.h"

#include "schema/CageCard.h"
#include "schema/CatalogCard.h"
#include "schema/LedgerCard.h"
#include "schema/RabbitCard.h"
#include "schema/ReportCard.h"

namespace qx::schema {
namespace {

// Rabbit captions mix the rabbit codes with the shared person-card codes. The single-blank names "
// " are not empty strings, so they are set like any other name, unlike the "" entries.
constexpr TDictionaryEntry kRabbit[] = {
    {rabbit::kFieldPedigree, "Код"_cp},
    {rabbit::kFieldBirthDate, "Дата рождения"_cp},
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
    {rabbit::kFieldSex, ""},
    {rabbit::kFieldEventDate, "Дата события"_cp},
    {rabbit::kFieldEventName, "Событие"_cp},
    {rabbit::kFieldVaccinationDate, "Дата прививки"_cp},
    {rabbit::kFieldVaccinationName, "Тип прививки"_cp},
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

// Only the name and the repeating rabbit code get captions; the cage window's document,
// former-name and extra rows get none.
constexpr TDictionaryEntry kCage[] = {
    {cage::kFieldCageName, "Номер или название клетки"_cp},
    {cage::kFieldRabbit, "код кролика"_cp},
};

// One table serves both the events and the vaccinations catalog, which share a layout.
constexpr TDictionaryEntry kCatalog[] = {
    {catalog::kFieldName, "Наименование"_cp},
    {catalog::kFieldKind, "Для поля значение"_cp},
};

// kFieldKind is the shared kFieldNU code, given the ledger's caption here.
constexpr TDictionaryEntry kLedger[] = {
    {ledger::kFieldKind, "Код р/д"_cp},    {ledger::kFieldName, "Наименование"_cp},
    {ledger::kFieldSum, "Сумма"_cp},       {ledger::kFieldPrice, "Цена"_cp},
    {ledger::kFieldQuantity, "Кол-во"_cp}, {ledger::kFieldDate, "Дата"_cp},
};

// Exclusion rows and the algorithm text have no entries.
constexpr TDictionaryEntry kReport[] = {
    {report::kFieldReportName, " "},         {report::kFieldBirthDays, ""},
    {report::kFieldVaccinationDays, ""},     {report::kFieldDaysOfYear, ""},
    {report::kFieldAlgorithm, ""},           {report::kFieldEventCode, "Дата события"_cp},
    {report::kFieldEventName, "Событие"_cp}, {report::kFieldEventDays, "Событие"_cp},
};

}  // namespace

// Each getter spans a static array, so the span stays valid for the whole program.
std::span<const TDictionaryEntry> RabbitDictionary() {
  return kRabbit;
}
std::span<const TDictionaryEntry> CageDictionary() {
  return kCage;
}
std::span<const TDictionaryEntry> CatalogDictionary() {
  return kCatalog;
}
std::span<const TDictionaryEntry> LedgerDictionary() {
  return kLedger;
}
std::span<const TDictionaryEntry> ReportDictionary() {
  return kReport;
}

// Calls SetField once per entry, in table order; an empty span leaves the card untouched.
void ApplyDictionary(TQXBFields& card, std::span<const TDictionaryEntry> dictionary) {
  for (const TDictionaryEntry& entry : dictionary) card.SetField(entry.code, entry.name);
}

}  // namespace qx::schema
