// The five modules' use items side by side (each in its own namespace, so one program links
// them all): their words for a card, the titles of their cards, and their field dictionaries
// written over the dictionary of an older file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cagery/MainUse.h"
#include "herdary/MainUse.h"
#include "ledgery/MainUse.h"
#include "lexicary/MainUse.h"
#include "platform/Cp1251.h"
#include "reportry/MainUse.h"
#include "support/DatabaseFixture.h"
#include "support/TempDir.h"

namespace qx {
namespace {

using ::testing::ElementsAreArray;

using MakeUse = std::function<std::unique_ptr<TQXBUseIt>()>;

template <typename Use>
std::unique_ptr<TQXBUseIt> Make() {
  return std::make_unique<Use>();
}

struct ModuleWords {
  const char* module;
  MakeUse make;
  // Forms 0..5, then 256..261.
  std::vector<std::string> words;
};

TEST(MainUseTest, EachModuleNamesItsCardsInEveryCaseAndNumber) {
  const std::vector<std::string> cards = {
      "карточка"_cp, "карточки"_cp, "карточке"_cp,  "карточку"_cp, "карточкой"_cp,  "карточке"_cp,
      "карточки"_cp, "карточек"_cp, "карточкам"_cp, "карточки"_cp, "карточками"_cp, "карточках"_cp};
  const std::vector<ModuleWords> modules = {
      {"Herdary", Make<herdary::TMainUse>, cards},
      {"Cagery", Make<cagery::TMainUse>, cards},
      {"Reportry", Make<reportry::TMainUse>, cards},
      {"Lexicary",
       Make<lexicary::TMainUse>,
       {"событие"_cp, "события"_cp, "событие"_cp, "событие"_cp, "событием"_cp, "событии"_cp,
        "события"_cp, "событий"_cp, "событиям"_cp, "события"_cp, "событиями"_cp, "событиях"_cp}},
      {"Ledgery",
       Make<ledgery::TMainUse>,
       {"расход/доход"_cp, "расхода/дохода"_cp, "расходу/доходу"_cp, "расход/доход"_cp,
        "расходам/доходам"_cp, "расход/доход"_cp, "расходы/доходы"_cp, "расходов/доходов"_cp,
        "расходам/доходам"_cp, "расходы/доходы"_cp, "расходами/доходами"_cp,
        "расходах/доходах"_cp}},
  };
  for (const ModuleWords& module : modules) {
    const std::unique_ptr<TQXBUseIt> use = module.make();
    std::vector<std::string> words;
    for (const int form : {0, 1, 2, 3, 4, 5, 256, 257, 258, 259, 260, 261}) {
      words.push_back(use->CardWord(0, form));
    }
    EXPECT_THAT(words, ElementsAreArray(module.words)) << module.module;
    for (const int form : {-1, 6, 255, 262}) {
      EXPECT_EQ(use->CardWord(0, form), "") << module.module << " " << form;
    }
  }
}

struct TitleCase {
  const char* module;
  MakeUse make;
  Card card;
  std::string title;
};

TEST(MainUseTest, EachModuleTitlesACardByItsOwnFields) {
  const TitleCase cases[] = {
      {"Herdary", Make<herdary::TMainUse>, {{"К"_cp, "7"}, {"ФМ"_cp, "Рыжик"_cp}}, "Рыжик  "_cp},
      {"Herdary",
       Make<herdary::TMainUse>,
       {{"ОЧ"_cp, "c "}, {"ФМ"_cp, " a"}, {"ИЯ"_cp, "b"}},
       " a b c "},
      {"Cagery", Make<cagery::TMainUse>, {{"К"_cp, "3"}, {"НМР"_cp, "12"}}, "  "},
      {"Lexicary", Make<lexicary::TMainUse>, {{"К"_cp, "!0"}, {"НАЗ"_cp, "Окрол"_cp}}, "Окрол"_cp},
      {"Lexicary", Make<lexicary::TMainUse>, {{"К"_cp, "5"}}, ""},
      {"Ledgery",
       Make<ledgery::TMainUse>,
       {{"НАЗ"_cp, "Корм"_cp}, {"КОД"_cp, "0"}, {"СУМ"_cp, "10.00"}},
       "0 Корм/"_cp},
      {"Ledgery", Make<ledgery::TMainUse>, {{"К"_cp, "2"}}, " /"},
      {"Reportry",
       Make<reportry::TMainUse>,
       {{"К"_cp, "!6"}, {"ФМ"_cp, "Возраст кроликов"_cp}},
       "Возраст кроликов"_cp},
  };
  for (const TitleCase& c : cases) {
    TQXBFields card;
    FillCard(card, c.card);
    EXPECT_EQ(c.make()->CardTitle(0, card), c.title) << c.module << " " << Describe(c.card);
  }
}

// The field dictionary is rewritten on a file whose dictionary an older program wrote: the
// module's entries are set in place or added, and the entries it drops are removed.
struct RefreshCase {
  const char* module;
  MakeUse make;
  Card before;
  Card after;
};

TEST(MainUseTest, RefreshedDictionaryDropsTheFieldsTheModuleDoesNotUse) {
  const Card counters = {
      {"В"_cp, "Востребованность"_cp}, {"И"_cp, "Исправление"_cp}, {"З"_cp, "Занятость"_cp}};
  const auto join = [](Card first, const Card& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
  };
  const RefreshCase cases[] = {
      {"Herdary",
       Make<herdary::TMainUse>,
       {{"К"_cp, "Код"_cp},
        {"ФМ"_cp, "Фамилия"_cp},
        {"ПОЛ"_cp, "Пол"_cp},
        {"РЖC"_cp, "Страна"_cp},
        {"РЖР"_cp, "Регион"_cp},
        {"РЖГ"_cp, "Город"_cp},
        {"РЖН"_cp, "Пункт"_cp},
        {"ГРЖ"_cp, "Гражданство"_cp},
        {"НАЦ"_cp, "Национальность"_cp},
        {"ИН1"_cp, "Сведения"_cp},
        {"ИТ2"_cp, "Сведения"_cp},
        {"ИННЧ"_cp, "Сведения"_cp},
        {"ИНКН"_cp, "Сведения"_cp},
        {"КЛТ"_cp, "Клетка"_cp}},
       join(join({{"К"_cp, "Код"_cp}, {"ФМ"_cp, " "}, {"КЛТ"_cp, "Клетка"_cp}}, counters),
            {{"ДНК"_cp, "Код"_cp},
             {"ДРЖ"_cp, "Дата рождения"_cp},
             {"МРЖ"_cp, "Место р-ния"_cp},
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
             {"ФКН"_cp, "Конец"_cp}})},
      {"Reportry",
       Make<reportry::TMainUse>,
       {{"К"_cp, "Код"_cp},
        {"ОТДР"_cp, "Дни"_cp},
        {"ОТПР"_cp, "Дни"_cp},
        {"ДВГ"_cp, "Даты"_cp},
        {"АЛГ"_cp, "Алгоритм"_cp},
        {"ФМ"_cp, "Название"_cp}},
       join(join({{"К"_cp, "Код"_cp}, {"ФМ"_cp, " "}}, counters),
            {{"КОД"_cp, "Дата события"_cp}, {"СБТ"_cp, "Событие"_cp}, {"КЛД"_cp, "Событие"_cp}})},
  };
  for (const RefreshCase& c : cases) {
    SCOPED_TRACE(c.module);
    TempDir dir;
    const std::string path = dir.File("Old.QXB");
    TQXBase base;
    base.SetFileName(path);
    ASSERT_TRUE(base.BaseCreate());
    ASSERT_TRUE(base.BaseOpen());
    ASSERT_TRUE(AddTo(base, c.before));
    ASSERT_TRUE(base.BaseClose());

    const std::unique_ptr<TQXBUseIt> use = c.make();
    use->SetFileName(path);
    ASSERT_TRUE(use->WriteSystemRecords());
    ASSERT_TRUE(base.BaseOpen());
    const CardWalk walk = WalkCards(base);
    base.BaseClose();
    ASSERT_EQ(walk.cards.size(), 1u);
    EXPECT_THAT(walk.cards[0], ElementsAreArray(c.after)) << Describe(walk.cards[0]);
  }
}

}  // namespace
}  // namespace qx
