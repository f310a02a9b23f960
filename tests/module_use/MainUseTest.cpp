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
#include "schema/CageCard.h"
#include "schema/CatalogCard.h"
#include "schema/LedgerCard.h"
#include "schema/RabbitCard.h"
#include "schema/ReportCard.h"
#include "support/DatabaseFixture.h"
#include "support/ExpectedCardFiles.h"
#include "support/TempDir.h"

namespace qx {
namespace {

using schema::kFieldCode;
using ::testing::ElementsAreArray;
namespace rabbit = schema::rabbit;
namespace report = schema::report;

using MakeUse = std::function<std::unique_ptr<TQXBUseIt>()>;

// Builds one module's use item behind the common TQXBUseIt base, so one table can hold all five
// modules.
template <typename Use>
std::unique_ptr<TQXBUseIt> Make() {
  return std::make_unique<Use>();
}

// One module's expected card words: its name for failure output, its factory, and the twelve words
// in form order.
struct ModuleWords {
  const char* module;
  MakeUse make;
  // Forms 0..5, then 256..261.
  std::vector<std::string> words;
};

// Forms 0 to 5 and 256 to 261 give the module's noun in six cases, singular then plural; a form
// just outside either range gives an empty string.
TEST(MainUseTest, EachModuleNamesItsCardsInEveryCaseAndNumber) {
  // Herdary, Cagery and Reportry share this same set of words.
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
    // A fresh use item for each module, so no module's state reaches the next.
    const std::unique_ptr<TQXBUseIt> use = module.make();
    std::vector<std::string> words;
    for (const int form : {0, 1, 2, 3, 4, 5, 256, 257, 258, 259, 260, 261}) {
      words.push_back(use->CardWord(0, form));
    }
    EXPECT_THAT(words, ElementsAreArray(module.words)) << module.module;
    // The values just outside each range: -1 and 6 around the first, 255 and 262 around the
    // second.
    for (const int form : {-1, 6, 255, 262}) {
      EXPECT_EQ(use->CardWord(0, form), "") << module.module << " " << form;
    }
  }
}

// One card and the title a module's CardTitle must make of it.
struct TitleCase {
  const char* module;
  MakeUse make;
  Card card;
  std::string title;
};

// A rabbit's title joins the nickname and two name parts with a space after each and no trimming:
// the second Herdary case lists the parts out of order and still gets " a b c "; a journal card
// gives the kind, a space, the name and "/", and an empty name gives " /".
TEST(MainUseTest, EachModuleTitlesACardByItsOwnFields) {
  namespace cage = schema::cage;
  namespace catalog = schema::catalog;
  namespace ledger = schema::ledger;
  const TitleCase cases[] = {
      {"Herdary",
       Make<herdary::TMainUse>,
       {{kFieldCode, "7"}, {rabbit::kFieldNickname, "Рыжик"_cp}},
       "Рыжик  "_cp},
      {"Herdary",
       Make<herdary::TMainUse>,
       {{schema::kFieldNamePart3, "c "},
        {rabbit::kFieldNickname, " a"},
        {schema::kFieldNamePart2, "b"}},
       " a b c "},
      {"Cagery", Make<cagery::TMainUse>, {{kFieldCode, "3"}, {cage::kFieldCageName, "12"}}, "  "},
      {"Lexicary",
       Make<lexicary::TMainUse>,
       {{kFieldCode, catalog::kEventBirth}, {catalog::kFieldName, "Окрол"_cp}},
       "Окрол"_cp},
      {"Lexicary", Make<lexicary::TMainUse>, {{kFieldCode, "5"}}, ""},
      {"Ledgery",
       Make<ledgery::TMainUse>,
       {{ledger::kFieldName, "Корм"_cp}, {ledger::kFieldKind, "0"}, {ledger::kFieldSum, "10.00"}},
       "0 Корм/"_cp},
      {"Ledgery", Make<ledgery::TMainUse>, {{kFieldCode, "2"}}, " /"},
      {"Reportry",
       Make<reportry::TMainUse>,
       {{kFieldCode, report::kReportAge}, {report::kFieldReportName, "Возраст кроликов"_cp}},
       "Возраст кроликов"_cp},
  };
  for (const TitleCase& c : cases) {
    TQXBFields card;
    FillCard(card, c.card);
    // Describe prints the card in the failure message, as several cases share one module name.
    EXPECT_EQ(c.make()->CardTitle(0, card), c.title) << c.module << " " << Describe(c.card);
  }
}

// The field dictionary is rewritten on a file whose dictionary an older program wrote: the
// module's entries are set in place or added, and the entries it drops are removed.
struct RefreshCase {
  // The dictionary card written into the old file, and the card expected after the module rewrites
  // it.
  const char* module;
  MakeUse make;
  Card before;
  Card after;
};

TEST(MainUseTest, RefreshedDictionaryDropsTheFieldsTheModuleDoesNotUse) {
  // counters is every entry of the engine dictionary after its first.
  const Card engine = expected::EngineDictionary();
  const Card counters(engine.begin() + 1, engine.end());
  // Appends `second` to a copy of `first`, so the cases can build the expected card from pieces.
  const auto join = [](Card first, const Card& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
  };
  // The module's entries but the one already in place.
  const auto without = [](const expected::Dictionary& dictionary, const std::string& code) {
    Card card;
    for (const Entry& entry : dictionary.entries) {
      if (entry.first != code) card.push_back(entry);
    }
    return card;
  };
  // Code and nickname stay in their places and the nickname's text becomes one blank; cage keeps
  // its text; then come the engine's counters and the rest of the module's dictionary, so the old
  // birth-place, citizenship, nationality and extra entries do not keep their places between them.
  const RefreshCase cases[] = {
      {"Herdary",
       Make<herdary::TMainUse>,
       {{kFieldCode, "Код"_cp},
        {rabbit::kFieldNickname, "Фамилия"_cp},
        {rabbit::kFieldSex, "Пол"_cp},
        {schema::kFieldBirthCountry, "Страна"_cp},
        {schema::kFieldBirthRegion, "Регион"_cp},
        {schema::kFieldBirthTown, "Город"_cp},
        {schema::kFieldBirthSettlement, "Пункт"_cp},
        {schema::kFieldCitizenship, "Гражданство"_cp},
        {schema::kFieldNationality, "Национальность"_cp},
        {schema::kFieldExtra1, "Сведения"_cp},
        {schema::kFieldExtra2, "Сведения"_cp},
        {schema::kFieldExtra3, "Сведения"_cp},
        {schema::kFieldExtra4, "Сведения"_cp},
        {rabbit::kFieldCage, "Клетка"_cp}},
       join(join({{kFieldCode, "Код"_cp},
                  {rabbit::kFieldNickname, " "},
                  {rabbit::kFieldCage, "Клетка"_cp}},
                 counters),
            without(expected::RabbitDictionary(), rabbit::kFieldNickname))},
      {"Reportry",
       Make<reportry::TMainUse>,
       {{kFieldCode, "Код"_cp},
        {report::kFieldBirthDays, "Дни"_cp},
        {report::kFieldVaccinationDays, "Дни"_cp},
        {report::kFieldDaysOfYear, "Даты"_cp},
        {report::kFieldAlgorithm, "Алгоритм"_cp},
        {report::kFieldReportName, "Название"_cp}},
       join(join({{kFieldCode, "Код"_cp}, {report::kFieldReportName, " "}}, counters),
            without(expected::ReportDictionary(), report::kFieldReportName))},
  };
  for (const RefreshCase& c : cases) {
    SCOPED_TRACE(c.module);
    // Each case works on its own old file in a fresh directory.
    TempDir dir;
    const std::string path = dir.File("Old.QXB");
    TQXBase base;
    base.SetFileName(path);
    // The file is created, opened, given the old dictionary as its only card and closed, so the
    // use item finds it as an older program left it.
    ASSERT_TRUE(base.BaseCreate());
    ASSERT_TRUE(base.BaseOpen());
    ASSERT_TRUE(AddTo(base, c.before));
    ASSERT_TRUE(base.BaseClose());

    const std::unique_ptr<TQXBUseIt> use = c.make();
    use->SetFileName(path);
    // WriteSystemRecords is run over the existing file rather than a new one.
    ASSERT_TRUE(use->WriteSystemRecords());
    ASSERT_TRUE(base.BaseOpen());
    const CardWalk walk = WalkCards(base);
    base.BaseClose();
    // Exactly one card afterwards: the dictionary is rewritten in place, not added beside the old
    // one.
    ASSERT_EQ(walk.cards.size(), 1u);
    EXPECT_THAT(walk.cards[0], ElementsAreArray(c.after)) << Describe(walk.cards[0]);
  }
}

}  // namespace
}  // namespace qx
