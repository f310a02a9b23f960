// The list window of each real module library of the stage tree, opened through the loader as
// the program opens it: its caption, its columns and rows, the commands it offers, and the
// rabbit list's need of the cages module.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "e2e/RealModules.h"
#include "platform/Cp1251.h"
#include "ui/QtText.h"

namespace qx {
namespace {

using namespace qx::literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What a step reads from an open list window.
struct ListSeen {
  std::string caption;
  std::vector<std::string> columns;  // every column's caption, column 0 and the spacer too
  std::vector<std::string> rows;     // the cells of each row joined by tabs
  std::vector<std::string> marks;    // column 0's stored value of each row, in display order
  bool addOffered = false;
  bool editOffered = false;
  bool copyOffered = false;
  bool unlockOffered = false;
};

// A command is offered when its menu item (if the layout has one) and its button both are.
bool Offered(ShownWindow& shown, const char* item, const char* button) {
  const auto* action = shown.window()->findChild<QAction*>(item);
  const auto* control = shown.window()->findChild<QPushButton*>(button);
  return (action != nullptr && action->isEnabled() && action->isVisible()) ||
         (control != nullptr && control->isEnabled() && control->isVisible());
}

ListSeen Read(ShownWindow& shown) {
  ListSeen seen;
  seen.caption = FromQString(shown.window()->windowTitle());
  TQXColLi* list = test::ColumnListOf(shown.window());
  if (list == nullptr) {
    ADD_FAILURE() << "no column list";
    return seen;
  }
  for (const TQXColLiItem* column = list->Columns->Next.get(); column != nullptr;
       column = column->Next.get()) {
    seen.columns.push_back(column->Caption);
  }
  seen.rows = test::ShownRows(*list);
  for (int index = 0; index < list->Count(); ++index) {
    seen.marks.push_back(list->GetStoredText(0, list->RowOfIndex(index)));
  }
  seen.addOffered = Offered(shown, "MenuEditAdd", "BitBtnAdd");
  seen.editOffered = Offered(shown, "MenuEditEdit", "BitBtnEdit");
  seen.copyOffered = Offered(shown, "MenuEditCopy", "BitBtnCopy");
  seen.unlockOffered = Offered(shown, "MenuEditUnlock", "BitBtnUnlock");
  return seen;
}

class ModuleListWindowTest : public test::RealModulesTest {
 protected:
  // Runs `show` while a step reads the list window and closes it with its close button.
  ListSeen ShowAndRead(const std::function<bool()>& show) {
    ListSeen seen;
    script.OnShow("TFormMain", [&seen](ShownWindow& shown) {
      seen = Read(shown);
      shown.Click("BitBtnCancel");
    });
    EXPECT_FALSE(show());  // closed without choosing
    EXPECT_EQ(script.pending(), 0u) << "no list window";
    return seen;
  }
};

TEST_F(ModuleListWindowTest, ExecuteShowsEachModulesListWithItsCaptionAndColumns) {
  Install();
  struct Case {
    std::function<TLordDll&()> open;
    std::optional<std::string> caption;  // none: the window's own
    std::vector<std::string> columns;
    bool addOffered;
  };
  const std::vector<Case> cases = {
      {[&]() -> TLordDll& { return Open<TDllHerdary>(); },
       "Карточки"_cp,
       {"", "Кличка"_cp, "Клетка"_cp, "Пол"_cp, ""},
       true},
      {[&]() -> TLordDll& { return Open<TDllCagery>(); },
       "Карточки"_cp,
       {"", "Номер клетки"_cp, "", "", ""},
       true},
      {[&]() -> TLordDll& { return Open<TDllReportry>(); },
       "Карточки"_cp,
       {"", "Код отчета"_cp, "Название отчета"_cp, ""},
       true},
      {[&]() -> TLordDll& { return Open<TDllLedgery>(); },
       "Расходы/доходы (Версия 2015.11.23)"_cp,
       {"", "Дата"_cp, "Доход/расход"_cp, "Наименование"_cp, "Сумма"_cp, ""},
       true},
      {[&]() -> TLordDll& { return Open<TDllLexicary>(); },
       std::nullopt,
       {"", "Наименование"_cp, "Признак"_cp, ""},
       true},
  };
  for (const Case& c : cases) {
    TLordDll& dll = c.open();
    ASSERT_TRUE(dll.Alarm());
    const ListSeen seen = ShowAndRead([&] { return dll.Execute(); });
    if (c.caption) {
      EXPECT_EQ(seen.caption, *c.caption);
    }
    EXPECT_EQ(seen.columns, c.columns) << seen.caption;
    EXPECT_EQ(seen.addOffered, c.addOffered) << seen.caption;
    dll.Retreat();
  }
}

TEST_F(ModuleListWindowTest, RabbitListNamesTheCagesAndFiltersBySex) {
  Install();
  TDllCagery& cages = Open<TDllCagery>();
  ASSERT_TRUE(cages.Prepare());
  AddCards("Klet.QXB", {{{"К"_cp, "5"}, {"НМР"_cp, "A-12"}}});
  TDllHerdary& rabbits = Open<TDllHerdary>();
  ASSERT_TRUE(rabbits.Prepare());
  AddCards("Rabbit.QXB",
           {{{"К"_cp, "1"}, {"ФМ"_cp, "Бусинка"_cp}, {"КЛТ"_cp, "5"}, {"ПОЛ"_cp, "2"}},
            {{"К"_cp, "2"}, {"ФМ"_cp, "Гром"_cp}, {"КЛТ"_cp, "9"}, {"ПОЛ"_cp, "0"}},
            {{"К"_cp, "3"}, {"ФМ"_cp, "Ас"_cp}, {"ПОЛ"_cp, "1"}}});
  ASSERT_TRUE(rabbits.Alarm());

  // Sorted by nickname; an unknown cage and no cage give an empty name.
  EXPECT_THAT(ShowAndRead([&] { return rabbits.Execute(); }).rows,
              ElementsAre("\tАс\t\tМ"_cp, "\tБусинка\tA-12\tЖ"_cp, "\tГром\t\t???"_cp));
  rabbits.SamecSet("2");
  EXPECT_THAT(ShowAndRead([&] { return rabbits.Execute(); }).rows,
              ElementsAre("\tБусинка\tA-12\tЖ"_cp));
  rabbits.Retreat();
}

// The list reads only the fields its rows show; a card's marks are found wherever they stand,
// also behind a pedigree that fills several blocks.
TEST_F(ModuleListWindowTest, RabbitListMarksCardsBeingEditedOrBusy) {
  Install();
  TDllCagery& cages = Open<TDllCagery>();
  ASSERT_TRUE(cages.Prepare());
  TDllHerdary& rabbits = Open<TDllHerdary>();
  ASSERT_TRUE(rabbits.Prepare());
  const std::string pedigree(400, '7');
  AddCards("Rabbit.QXB",
           {{{"К"_cp, "1"}, {"ФМ"_cp, "Ас"_cp}, {"РДС"_cp, pedigree}, {"И"_cp, "1"}},
            {{"К"_cp, "2"}, {"ФМ"_cp, "Буян"_cp}, {"З"_cp, "2"}, {"РДС"_cp, pedigree}},
            {{"К"_cp, "3"}, {"ФМ"_cp, "Веда"_cp}, {"РДС"_cp, pedigree}, {"ПОЛ"_cp, "2"}}});
  ASSERT_TRUE(rabbits.Alarm());
  const ListSeen seen = ShowAndRead([&] { return rabbits.Execute(); });
  EXPECT_THAT(seen.rows, ElementsAre("\tАс\t\t"_cp, "\tБуян\t\t"_cp, "\tВеда\t\tЖ"_cp));
  EXPECT_THAT(seen.marks, ElementsAre("И"_cp, "З"_cp, ""));
  rabbits.Retreat();
}

TEST_F(ModuleListWindowTest, TheCageListOffersAddEditAndCopyOnASelectedCard) {
  Install();
  TDllCagery& cages = Open<TDllCagery>();
  ASSERT_TRUE(cages.Prepare());
  AddCards("Klet.QXB", {{{"К"_cp, "5"}, {"НМР"_cp, "A-12"}}});

  const std::vector<std::pair<TLordDll*, std::string>> cases = {{&cages, "5"}};
  for (const auto& [dll, code] : cases) {
    ASSERT_TRUE(dll->Alarm());
    std::string chosen = code;
    const ListSeen seen = ShowAndRead([&] { return dll->ExecuteCard(chosen); });
    // The card is selected: its other commands are offered.
    EXPECT_TRUE(seen.unlockOffered) << code;
    EXPECT_TRUE(seen.addOffered) << code;
    EXPECT_TRUE(seen.editOffered) << code;
    EXPECT_TRUE(seen.copyOffered) << code;
    dll->Retreat();
  }
}

TEST_F(ModuleListWindowTest, RabbitListWithoutTheCagesModuleNamesItAndShowsNoList) {
  Install("Cagery");
  TDllHerdary& rabbits = Open<TDllHerdary>();
  ASSERT_TRUE(rabbits.Alarm());
  std::string message;
  script.OnShow("TFormQXMsg", [&message](ShownWindow& shown) {
    message = FromQString(shown.Text("Label1"));
    shown.Key(Qt::Key_Escape);
  });
  EXPECT_FALSE(rabbits.Execute());  // the script fails the test on a list window
  EXPECT_EQ(script.pending(), 0u);
  EXPECT_THAT(message, HasSubstr("Необходим модуль"_cp));
  EXPECT_THAT(message, HasSubstr("Cagery.so"));
  rabbits.Retreat();
}

}  // namespace
}  // namespace qx
