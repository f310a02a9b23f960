#pragma once
// A cage card ("Klet.QXB"): written by the cages module; its name is read by the rabbits module
// (through the cages module's look-up) and by the host's reports. All texts are Windows-1251.

#include <array>

#include "schema/CommonFields.h"

namespace qx::schema::cage {

using namespace qx::literals;
using qx::schema::kFieldCode;  // "К": the cage's code, which a rabbit's "КЛТ" holds

inline constexpr const char* kFieldCageName = "НМР"_cp;  // number or name, free text
// Repeats: the "К" of each rabbit listed in the cage window when the card was last saved.
inline constexpr const char* kFieldRabbit = qx::schema::kFieldNU;  // "КОД"

// Three row groups of free texts on the window's pages without captions, which nothing else
// reads: documents, former names and further information.
inline constexpr std::array<const char*, 7> kDocumentRow = {
    "ДКВ"_cp, "ДКС"_cp, "ДКН"_cp, "ДКОР"_cp, "ДККД"_cp, "ДКДТ"_cp, "ДКДФ"_cp};
using qx::schema::kExtraRow;
using qx::schema::kFormerNameRow;

}  // namespace qx::schema::cage
