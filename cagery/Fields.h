#pragma once
// The field codes of a cage card ("Klet.QXB"). All texts are Windows-1251.

#include <array>

#include "herdary/Fields.h"
#include "modules/TQXModuleLibrary.h"

namespace cagery {

using namespace qx::literals;
using qx::kFieldCode;  // "К", the cage's card code

inline constexpr const char* kFieldCageName = qx::kFieldCageName;  // "НМР", number or name
// Repeats: the "К" of each rabbit listed in the cage window when the card was last saved.
inline constexpr const char* kFieldRabbit = qx::kFieldNU;

// Three row groups of free texts on the window's pages without captions, which nothing else
// reads: a row of documents, a row of former names and a row of further information.
inline constexpr std::array<const char*, 7> kDocumentRow = {
    "ДКВ"_cp, "ДКС"_cp, "ДКН"_cp, "ДКОР"_cp, "ДККД"_cp, "ДКДТ"_cp, "ДКДФ"_cp};
inline constexpr std::array<const char*, 5> kFormerNameRow = {
    herdary::kFieldFormerSurname, herdary::kFieldFormerName, herdary::kFieldFormerPatronymic,
    herdary::kFieldFormerFrom, herdary::kFieldFormerUntil};
inline constexpr std::array<const char*, 4> kExtraRow = {
    herdary::kFieldExtra1, herdary::kFieldExtra2, herdary::kFieldExtra3, herdary::kFieldExtra4};

}  // namespace cagery
