#include <utility>
#include <vector>

#include "storage/QXBUseIt.h"

// The look-ups of the use item. Each goes through the card cache: a card the cache holds is
// answered without walking the file; a miss walks the records after the system records and puts
// the card found in the cache.

namespace qx {
namespace {

using Pairs = std::vector<std::pair<std::string_view, std::string_view>>;

// The (field code, value) pairs of the criteria: its first character is the separator, then code,
// separator, value, separator, code, ... A code left without a value is dropped.
Pairs ParsePairs(std::string_view criteria) {
  Pairs pairs;
  if (criteria.empty()) return pairs;
  const char separator = criteria.front();
  std::vector<std::string_view> parts;
  for (std::size_t at = 1;;) {
    const std::size_t end = criteria.find(separator, at);
    parts.push_back(criteria.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) pairs.emplace_back(parts[i], parts[i + 1]);
  return pairs;
}

bool HasEntry(TQXBFields& card, std::string_view code, std::string_view value) {
  for (bool more = card.Find(code); more; more = card.FindNext(code)) {
    if (card.CurrentValue() == value) return true;
  }
  return false;
}

// Every pair is matched by some entry of its code, in the cache as in the file.
bool HasEveryPair(TQXBFields& card, const Pairs& pairs) {
  for (const auto& [code, value] : pairs) {
    if (!HasEntry(card, code, value)) return false;
  }
  return true;
}

bool FirstEntryIs(TQXBFields& card, std::string_view code, std::string_view value) {
  return card.Find(code) && card.CurrentValue() == value;
}

}  // namespace

bool TQXBUseIt::LookUpByCode(int kind, std::string_view code, const CardAnswer& answer) {
  return !code.empty() && CacheFindByField(KeyFieldCode(kind), code, answer);
}

bool TQXBUseIt::CodeExists(int kind, std::string_view code) {
  return LookUpByCode(kind, code, [](TQXBFields&) {});
}

bool TQXBUseIt::FindFieldOfCard(int kind, std::string_view code, std::string& value,
                                std::string_view fieldCode) {
  return LookUpByCode(kind, code, [&](TQXBFields& card) {
    if (card.Find(fieldCode)) value = card.CurrentValue();
  });
}

bool TQXBUseIt::FindFieldOfCardOr(int kind, std::string_view code, std::string& value,
                                  std::string_view def, std::string_view fieldCode) {
  value = def;
  return FindFieldOfCard(kind, code, value, fieldCode);
}

bool TQXBUseIt::FindCard(int kind, std::string_view code, TQXBFields& card) {
  return LookUpByCode(kind, code, [&](TQXBFields& found) { card.CopyFields(found); });
}

bool TQXBUseIt::FindValues(int kind, std::string_view code, std::string& text,
                           std::string_view separator, std::string_view fieldCode) {
  return LookUpByCode(kind, code, [&](TQXBFields& card) {
    for (bool more = card.Find(fieldCode); more; more = card.FindNext(fieldCode)) {
      text.append(card.CurrentValue()).append(separator);
    }
  });
}

bool TQXBUseIt::FindByField(int kind, std::string_view fieldCode, std::string& code,
                            std::string_view value) {
  const std::string keyCode = KeyFieldCode(kind);
  return CacheLookUp(
      [&](TQXBFields& card) { return card.Find(keyCode) && FirstEntryIs(card, fieldCode, value); },
      [&](TQXBase& base) {
        std::string values;
        while (base.GoNextRecord()) {
          // The stored stream answers first; only a record that matches there is parsed.
          if (base.FindFieldInRecord(fieldCode, values) && values == value &&
              base.FindFieldInRecord(keyCode, values)) {
            return base.LoadCard();
          }
        }
        return false;
      },
      [&](TQXBFields& card) { code = card.GetField(keyCode); });
}

bool TQXBUseIt::FindByFieldOr(int kind, std::string_view fieldCode, std::string& code,
                              std::string_view def, std::string_view value) {
  code = def;
  return FindByField(kind, fieldCode, code, value);
}

bool TQXBUseIt::FindByFields(int kind, std::string_view criteria, std::string& code) {
  const std::string keyCode = KeyFieldCode(kind);
  const Pairs pairs = ParsePairs(criteria);
  return CacheLookUp(
      [&](TQXBFields& card) { return card.Find(keyCode) && HasEveryPair(card, pairs); },
      [&](TQXBase& base) {
        std::string values;
        while (base.GoNextRecord()) {
          if (base.FindFieldInRecord(keyCode, values) && base.LoadCard() &&
              HasEveryPair(base, pairs)) {
            return true;
          }
        }
        return false;
      },
      [&](TQXBFields& card) { code = card.GetField(keyCode); });
}

}  // namespace qx
