/*
 * Holds the expected field dictionary of each module and the reserved cards a new events catalog
 * or report file starts with. Each dictionary is built once, as a function-local static, and
 * handed out by reference. EngineDictionary and the two card lists are built afresh on every call.
 * DictionaryCard puts the engine's entries first and then a module's entries, which is the shape
 * of system record 1.
 */
#include "support/ExpectedCardFiles.h"

#include "platform/Cp1251.h"

namespace qx::expected {

using namespace qx::literals;

const Dictionary& RabbitDictionary() {
  // Built on the first call and then shared by every caller. The first list holds the entries in
  // the order they are written. The second list holds the codes removed from an older dictionary;
  // they never appear in the entries. Several codes map to a single space rather than to a name.
  static const Dictionary dictionary = {{{"ДНК"_cp, "Код"_cp},
                                         {"ДРЖ"_cp, "Дата рождения"_cp},
                                         {"МРЖ"_cp, "Место р-ния"_cp},
                                         {"ФМ"_cp, " "},
                                         {"ИЯ"_cp, " "},
                                         {"ОЧ"_cp, " "},
                                         {"ДТ"_cp, "Дата события"_cp},
                                         {"СБТ"_cp, "Событие"_cp},
                                         {"ДТПР"_cp, "Дата прививки"_cp},
                                         {"ПРВ"_cp, "Тип прививки"_cp},
                                         {"ФАМ"_cp, " "},
                                         {"ИМЯ"_cp, " "},
                                         {"ОТЧ"_cp, " "},
                                         {"ФНЧ"_cp, "Дата"_cp},
                                         {"ФКН"_cp, "Конец"_cp}},
                                        // "РЖC" ends with a Latin C.
                                        {"РЖC"_cp, "РЖР"_cp, "РЖГ"_cp, "РЖН"_cp, "ГРЖ"_cp, "НАЦ"_cp,
                                         "ПОЛ"_cp, "ИН1"_cp, "ИТ2"_cp, "ИННЧ"_cp, "ИНКН"_cp}};
  return dictionary;
}

const Dictionary& CageDictionary() {
  // Only two entries and nothing dropped. CatalogDictionary and LedgerDictionary below follow the
  // same pattern.
  static const Dictionary dictionary = {
      {{"НМР"_cp, "Номер или название клетки"_cp}, {"КОД"_cp, "код кролика"_cp}}, {}};
  return dictionary;
}

const Dictionary& CatalogDictionary() {
  static const Dictionary dictionary = {
      {{"НАЗ"_cp, "Наименование"_cp}, {"ПРМ"_cp, "Для поля значение"_cp}}, {}};
  return dictionary;
}

const Dictionary& LedgerDictionary() {
  // Six entries in written order, and an empty dropped list.
  static const Dictionary dictionary = {{{"КОД"_cp, "Код р/д"_cp},
                                         {"НАЗ"_cp, "Наименование"_cp},
                                         {"СУМ"_cp, "Сумма"_cp},
                                         {"ЦЕН"_cp, "Цена"_cp},
                                         {"КОЛ"_cp, "Кол-во"_cp},
                                         {"ДДР"_cp, "Дата"_cp}},
                                        {}};
  return dictionary;
}

const Dictionary& ReportDictionary() {
  // Two codes share the same value here. Four codes are dropped.
  static const Dictionary dictionary = {{{"ФМ"_cp, " "},
                                         {"КОД"_cp, "Дата события"_cp},
                                         {"СБТ"_cp, "Событие"_cp},
                                         {"КЛД"_cp, "Событие"_cp}},
                                        {"ОТДР"_cp, "ОТПР"_cp, "ДВГ"_cp, "АЛГ"_cp}};
  return dictionary;
}

// Returned by value, so DictionaryCard can append to its own copy without touching any shared
// dictionary.
Card EngineDictionary() {
  return {{"К"_cp, "Код"_cp},
          {"В"_cp, "Востребованность"_cp},
          {"И"_cp, "Исправление"_cp},
          {"З"_cp, "Занятость"_cp}};
}

Card DictionaryCard(const Dictionary& dictionary) {
  // The engine's four entries stay in front. The module's entries follow in their own order, so
  // CageDictionary gives a card of 4 + 2 = 6 entries. Dropped codes are left out because a new
  // file never holds them.
  Card card = EngineDictionary();
  card.insert(card.end(), dictionary.entries.begin(), dictionary.entries.end());
  return card;
}

std::vector<Card> ReservedEvents() {
  // Each reserved event card has the same four fields. Only the code, name and kind differ, and
  // the last field is always "T".
  const auto event = [](const char* code, const char* name, const char* kind) {
    return Card{{"К"_cp, code}, {"НАЗ"_cp, name}, {"ПРМ"_cp, kind}, {"СПОТЧ"_cp, "T"}};
  };
  // Four cards in this order. Only "!2" has a kind other than "0".
  return {event("!0", "Окрол"_cp, "0"), event("!1", "Отсадка"_cp, "0"),
          event("!2", "Случка"_cp, "2"), event("!9", "Контрольная случка"_cp, "0")};
}

std::vector<Card> BuiltInReports() {
  // Each built-in report card has the same four fields. Only the code and the name vary.
  const auto report = [](const char* code, const char* name) {
    return Card{{"К"_cp, code}, {"ФМ"_cp, name}, {"АЛГ"_cp, "T"}, {"СПОТЧ"_cp, "T"}};
  };
  return {report("!6", "Возраст кроликов"_cp), report("!7", "Контрольная случка"_cp),
          report("!8", "Пары для случки"_cp)};
}

}  // namespace qx::expected
