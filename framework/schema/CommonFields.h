#pragma once
// Field codes that more than one card file carries, and the values shared by several files.
// The card files' own headers (RabbitCard.h, CageCard.h, ...) name them with their meaning in
// that file. All texts are Windows-1251.

#include <array>

#include "platform/Cp1251.h"
#include "storage/QXBFormat.h"

namespace qx::schema {

using namespace qx::literals;

// The engine's bookkeeping fields of every card: key, claim, edit lock, busy counters.
using qx::kFieldBusy;
using qx::kFieldClaim;
using qx::kFieldCode;
using qx::kFieldEdit;

// --- Codes shared by several files (their meaning per file is in the file's header) ---
inline constexpr const char* kFieldNickname = "ФМ"_cp;  // rabbit nickname, report name
inline constexpr const char* kFieldNU =
    "КОД"_cp;  // cage: rabbit codes; ledger: kind; report: event code
inline constexpr const char* kFieldName = "НАЗ"_cp;  // catalog entry and ledger entry name
inline constexpr const char* kFieldProtected =
    "СПОТЧ"_cp;  // catalogs, report definitions: kYes = protected
inline constexpr const char* kFieldEventName = "СБТ"_cp;  // rabbit event rows, report event rows

// --- The layout of a person's card, which dictionaries and card titles still name ---
inline constexpr const char* kFieldNamePart2 = "ИЯ"_cp;  // after the nickname "ФМ"
inline constexpr const char* kFieldNamePart3 = "ОЧ"_cp;
inline constexpr const char* kFieldBirthPlace = "МРЖ"_cp;
inline constexpr const char* kFieldBirthCountry = "РЖC"_cp;  // the last letter is a Latin C
inline constexpr const char* kFieldBirthRegion = "РЖР"_cp;
inline constexpr const char* kFieldBirthTown = "РЖГ"_cp;
inline constexpr const char* kFieldBirthSettlement = "РЖН"_cp;
inline constexpr const char* kFieldCitizenship = "ГРЖ"_cp;
inline constexpr const char* kFieldNationality = "НАЦ"_cp;

// --- Row groups of free texts that several card windows edit and nothing else reads ---
// Data rows: date, data, value (rabbit cards and report definitions).
inline constexpr const char* kFieldDataDate = "ДТВС"_cp;
inline constexpr const char* kFieldData = "ВЕС"_cp;
inline constexpr const char* kFieldDataValue = "ЗНЧ"_cp;
inline constexpr std::array<const char*, 3> kDataRow = {kFieldDataDate, kFieldData,
                                                        kFieldDataValue};
// Further information: four free texts (rabbit, cage and report cards).
inline constexpr const char* kFieldExtra1 = "ИН1"_cp;
inline constexpr const char* kFieldExtra2 = "ИТ2"_cp;
inline constexpr const char* kFieldExtra3 = "ИННЧ"_cp;
inline constexpr const char* kFieldExtra4 = "ИНКН"_cp;
inline constexpr std::array<const char*, 4> kExtraRow = {kFieldExtra1, kFieldExtra2, kFieldExtra3,
                                                         kFieldExtra4};
// Former names: surname, name, patronymic, from, until (cage cards; named by the rabbits'
// dictionary).
inline constexpr const char* kFieldFormerSurname = "ФАМ"_cp;
inline constexpr const char* kFieldFormerName = "ИМЯ"_cp;
inline constexpr const char* kFieldFormerPatronymic = "ОТЧ"_cp;
inline constexpr const char* kFieldFormerFrom = "ФНЧ"_cp;
inline constexpr const char* kFieldFormerUntil = "ФКН"_cp;
inline constexpr std::array<const char*, 5> kFormerNameRow = {kFieldFormerSurname, kFieldFormerName,
                                                              kFieldFormerPatronymic,
                                                              kFieldFormerFrom, kFieldFormerUntil};

// --- A period: a copied card starts the day after the source's end (every module's copy) ---
inline constexpr const char* kFieldPeriodStart = "НАЧ"_cp;  // DD.MM.YYYY
inline constexpr const char* kFieldPeriodEnd = "КОН"_cp;    // DD.MM.YYYY

// --- Fields of the framework's dataset look-ups (a module's FindDataset entry points) ---
inline constexpr const char* kFieldTax = "НДФЛ"_cp;
inline constexpr std::array<const char*, 5> kDatasetFields = {"НУД"_cp, "НУС"_cp, "НУСЪ"_cp,
                                                              "НУУ"_cp, kFieldTax};

// --- Values of a truth field ---
inline constexpr const char* kYes = "T";
inline constexpr const char* kNo = "F";

}  // namespace qx::schema
