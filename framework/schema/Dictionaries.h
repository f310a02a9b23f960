#pragma once
// The field dictionary (system record 1) that each module writes after the engine's own
// entries: the names its card window and lists give the fields. An entry with an empty name
// removes the field, so a dictionary refreshed on an older file loses it.

#include <span>

#include "storage/QXBFields.h"

namespace qx::schema {

struct TDictionaryEntry {
  const char* code;
  const char* name;  // "" removes the entry
};

std::span<const TDictionaryEntry> RabbitDictionary();
std::span<const TDictionaryEntry> CageDictionary();
std::span<const TDictionaryEntry> CatalogDictionary();
std::span<const TDictionaryEntry> LedgerDictionary();
std::span<const TDictionaryEntry> ReportDictionary();

// Sets (or removes) each entry on the card, in order.
void ApplyDictionary(TQXBFields& card, std::span<const TDictionaryEntry> dictionary);

}  // namespace qx::schema
