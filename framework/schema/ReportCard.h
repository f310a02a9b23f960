#pragma once
// A report definition ("Otch.QXB"): written by the reports module; read by the host's main
// window (the report list) and its report window and algorithms. All texts are Windows-1251.

#include <array>

#include "schema/CommonFields.h"

namespace qx::schema::report {

using namespace qx::literals;
// "К": for a built-in report "!" followed by the number of its algorithm.
using qx::schema::kFieldCode;
using qx::schema::kFieldProtected;  // "СПОТЧ": kYes for a protected definition
using qx::schema::kNo;
using qx::schema::kYes;

inline constexpr const char* kFieldReportName = qx::schema::kFieldNickname;  // "ФМ"
// Day counts from the birth and from the last vaccination, days of the year: lists joined by ",".
inline constexpr const char* kFieldBirthDays = "ОТДР"_cp;
inline constexpr const char* kFieldVaccinationDays = "ОТПР"_cp;
inline constexpr const char* kFieldDaysOfYear = "ДВГ"_cp;
// kYes when the host makes the report by the built-in algorithm of the code; missing = kNo.
inline constexpr const char* kFieldAlgorithm = "АЛГ"_cp;
inline constexpr const char* kFieldAlgorithmText = "ТКСТ"_cp;  // free text, stored untrimmed

// Event rows: the events catalog's code, its name, the day count from that event.
inline constexpr const char* kFieldEventCode = qx::schema::kFieldNU;         // "КОД"
inline constexpr const char* kFieldEventName = qx::schema::kFieldEventName;  // "СБТ"
inline constexpr const char* kFieldEventDays = "КЛД"_cp;
inline constexpr std::array<const char*, 3> kEventRow = {kFieldEventCode, kFieldEventName,
                                                         kFieldEventDays};
// Excluding events: the events catalog's code, its name.
inline constexpr const char* kFieldExclusionCode = "ИСКД"_cp;
inline constexpr const char* kFieldExclusionName = "НСБ"_cp;
inline constexpr std::array<const char*, 2> kExclusionRow = {kFieldExclusionCode,
                                                             kFieldExclusionName};
// Two groups of free texts on pages without captions, as on a rabbit card.
using qx::schema::kDataRow;
using qx::schema::kExtraRow;

// The built-in reports, which the reports module writes when it creates the file.
inline constexpr const char* kReportAge = "!6";
inline constexpr const char* kReportControlMating = "!7";
inline constexpr const char* kReportMatingPairs = "!8";
struct TBuiltInReport {
  const char* code;
  const char* name;
};
inline constexpr std::array<TBuiltInReport, 3> kBuiltInReports = {{
    {kReportAge, "Возраст кроликов"_cp},
    {kReportControlMating, "Контрольная случка"_cp},
    {kReportMatingPairs, "Пары для случки"_cp},
}};

}  // namespace qx::schema::report
