#pragma once
// The field codes of a rabbit card ("Rabbit.QXB"): those of this module and those that the
// cages module and the host's reports read and write. Other card files that carry a group of
// the same codes with the same meaning take them from here, so that each code is spelled once.
// All texts are Windows-1251.

#include "platform/Cp1251.h"
#include "storage/QXBFormat.h"

namespace herdary {

using namespace qx::literals;
using qx::kFieldCode;  // "К", the rabbit's card code

// --- Single fields ---

inline constexpr const char* kFieldNickname = "ФМ"_cp;
inline constexpr const char* kFieldBirthDate = "ДРЖ"_cp;  // DD.MM.YYYY
inline constexpr const char* kFieldCage = "КЛТ"_cp;       // the "К" of the rabbit's cage card
inline constexpr const char* kFieldSex = "ПОЛ"_cp;        // "0" unknown, "1" male, "2" female
inline constexpr const char* kFieldPedigree = "ДНК"_cp;   // father part "&" mother part
inline constexpr const char* kFieldFatherName = "СМЦ"_cp;
inline constexpr const char* kFieldMotherName = "СМК"_cp;

// --- Row groups: a row is the i-th entry of each code of its group ---

// Events: date, name, code in the events catalog, value kind, value, and for value kind "2"
// the chosen male's pedigree code.
inline constexpr const char* kFieldEventDate = "ДТ"_cp;
inline constexpr const char* kFieldEventName = "СБТ"_cp;
inline constexpr const char* kFieldEventCode = "КБТ"_cp;
inline constexpr const char* kFieldEventKind = "ПРЗ"_cp;
inline constexpr const char* kFieldEventValue = "ККР"_cp;
inline constexpr const char* kFieldEventPedigree = "СМДНК"_cp;
// Vaccinations: date, name from the vaccinations catalog.
inline constexpr const char* kFieldVaccinationDate = "ДТПР"_cp;
inline constexpr const char* kFieldVaccinationName = "ПРВ"_cp;
// Personal data: date, data, value (free texts; report definitions carry the group too).
inline constexpr const char* kFieldDataDate = "ДТВС"_cp;
inline constexpr const char* kFieldData = "ВЕС"_cp;
inline constexpr const char* kFieldDataValue = "ЗНЧ"_cp;
// Further information: four free texts (cage cards and report definitions carry them too).
inline constexpr const char* kFieldExtra1 = "ИН1"_cp;
inline constexpr const char* kFieldExtra2 = "ИТ2"_cp;
inline constexpr const char* kFieldExtra3 = "ИННЧ"_cp;
inline constexpr const char* kFieldExtra4 = "ИНКН"_cp;

// --- The layout of a person's card, which the field dictionary still names or drops ---
// Rabbit cards carry none of these; a card's title still joins the first three name parts.

inline constexpr const char* kFieldNamePart2 = "ИЯ"_cp;  // after the nickname, "ФМ"
inline constexpr const char* kFieldNamePart3 = "ОЧ"_cp;
inline constexpr const char* kFieldBirthPlace = "МРЖ"_cp;
inline constexpr const char* kFieldBirthCountry = "РЖC"_cp;  // the last letter is a Latin C
inline constexpr const char* kFieldBirthRegion = "РЖР"_cp;
inline constexpr const char* kFieldBirthTown = "РЖГ"_cp;
inline constexpr const char* kFieldBirthSettlement = "РЖН"_cp;
inline constexpr const char* kFieldCitizenship = "ГРЖ"_cp;
inline constexpr const char* kFieldNationality = "НАЦ"_cp;
// Rows of former names: surname, name, patronymic, from, until (cage cards carry the group).
inline constexpr const char* kFieldFormerSurname = "ФАМ"_cp;
inline constexpr const char* kFieldFormerName = "ИМЯ"_cp;
inline constexpr const char* kFieldFormerPatronymic = "ОТЧ"_cp;
inline constexpr const char* kFieldFormerFrom = "ФНЧ"_cp;
inline constexpr const char* kFieldFormerUntil = "ФКН"_cp;

}  // namespace herdary
