#pragma once
// The field codes of a report definition ("Otch.QXB"), read by the host's report window too,
// and the codes of the built-in reports. All texts are Windows-1251.

#include <array>

#include "herdary/Fields.h"
#include "lexicary/Fields.h"

namespace reportry {

using namespace qx::literals;
// "К": for a built-in report "!" followed by the number of its algorithm.
using qx::kFieldCode;

inline constexpr const char* kFieldReportName = herdary::kFieldNickname;  // "ФМ"
// Day counts from the birth and from the last vaccination, days of the year: lists joined by ",".
inline constexpr const char* kFieldBirthDays = "ОТДР"_cp;
inline constexpr const char* kFieldVaccinationDays = "ОТПР"_cp;
inline constexpr const char* kFieldDaysOfYear = "ДВГ"_cp;
// lexicary::kYes when the host makes the report by the built-in algorithm of the code.
inline constexpr const char* kFieldAlgorithm = "АЛГ"_cp;
inline constexpr const char* kFieldProtected = lexicary::kFieldProtected;  // "СПОТЧ"
inline constexpr const char* kFieldAlgorithmText = "ТКСТ"_cp;

// Event rows: the events catalog's code, its name, the day count from that event.
inline constexpr const char* kFieldEventCode = qx::kFieldNU;              // "КОД"
inline constexpr const char* kFieldEventName = herdary::kFieldEventName;  // "СБТ"
inline constexpr const char* kFieldEventDays = "КЛД"_cp;
// Excluding events: the events catalog's code, its name.
inline constexpr const char* kFieldExclusionCode = "ИСКД"_cp;
inline constexpr const char* kFieldExclusionName = "НСБ"_cp;
// Two groups of free texts on pages without captions, as on a rabbit card.
inline constexpr std::array<const char*, 3> kDataRow = {
    herdary::kFieldDataDate, herdary::kFieldData, herdary::kFieldDataValue};
inline constexpr std::array<const char*, 4> kExtraRow = {
    herdary::kFieldExtra1, herdary::kFieldExtra2, herdary::kFieldExtra3, herdary::kFieldExtra4};

// The built-in reports.
inline constexpr const char* kReportAge = "!6";
inline constexpr const char* kReportControlMating = "!7";
inline constexpr const char* kReportMatingPairs = "!8";

}  // namespace reportry
