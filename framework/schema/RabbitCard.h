#pragma once
// A rabbit card ("Rabbit.QXB"): written by the rabbits module's card window and by the cages
// module (bulk changes of cage, sex and vaccinations; litter registration); read by both, by the
// host's reports and by the pedigree tools. All texts are Windows-1251.

#include <array>

#include "schema/CommonFields.h"

namespace qx::schema::rabbit {

using namespace qx::literals;
using qx::schema::kFieldCode;      // "К": the rabbit's code; kits get year + running number
using qx::schema::kFieldNickname;  // "ФМ": nickname, required in the window

// --- Single fields ---
inline constexpr const char* kFieldBirthDate = "ДРЖ"_cp;  // DD.MM.YYYY; required; reports read it
inline constexpr const char* kFieldCage =
    "КЛТ"_cp;  // "К" of the cage card; cages and reports read it
inline constexpr const char* kFieldSex = "ПОЛ"_cp;       // kSex*; always written; reports read it
inline constexpr const char* kFieldPedigree = "ДНК"_cp;  // father part "&" mother part; set once
inline constexpr const char* kFieldFatherName =
    "СМЦ"_cp;  // typed or picked; read only by the card window
inline constexpr const char* kFieldMotherName = "СМК"_cp;  // as the father's name

inline constexpr const char* kSexUnknown = "0";
inline constexpr const char* kSexMale = "1";
inline constexpr const char* kSexFemale = "2";

// --- Event rows ("События"): the cages' litter scan and the reports read them ---
inline constexpr const char* kFieldEventDate = "ДТ"_cp;    // DD.MM.YYYY
using qx::schema::kFieldEventName;                         // "СБТ": name from the catalog
inline constexpr const char* kFieldEventCode = "КБТ"_cp;   // "К" of the events catalog entry
inline constexpr const char* kFieldEventKind = "ПРЗ"_cp;   // the catalog's value kind
inline constexpr const char* kFieldEventValue = "ККР"_cp;  // kind "1": a number; "2": a male's "К"
inline constexpr const char* kFieldEventPedigree =
    "СМДНК"_cp;  // kind "2": the male's pedigree code
inline constexpr std::array<const char*, 6> kEventRow = {kFieldEventDate,  kFieldEventName,
                                                         kFieldEventCode,  kFieldEventKind,
                                                         kFieldEventValue, kFieldEventPedigree};

// --- Vaccination rows ("Прививки"): the cages' bulk update appends, the reports read ---
inline constexpr const char* kFieldVaccinationDate = "ДТПР"_cp;  // DD.MM.YYYY
inline constexpr const char* kFieldVaccinationName =
    "ПРВ"_cp;  // name from the vaccinations catalog
inline constexpr std::array<const char*, 2> kVaccinationRow = {kFieldVaccinationDate,
                                                               kFieldVaccinationName};

// --- Data rows ("Персональные данные") and extra rows: free texts of the card window ---
using qx::schema::kDataRow;
using qx::schema::kExtraRow;

}  // namespace qx::schema::rabbit
