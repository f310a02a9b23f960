// The list window of each real module library of the stage tree, opened through the loader as
// the program opens it: its caption, its columns and rows, the commands it offers, and the
// rabbit list's need of the cages module.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/LordDll.h"
#include "platform/Cp1251.h"
#include "support/DatabaseFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"
#include "ui/TQXColLi.h"

namespace qx {
namespace {

using namespace qx::literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

constexpr const char* kModules[] = {"Herdary", "Cagery", "Lexicary", "Ledgery", "Reportry"};

// What a step reads from an open list window.
struct ListSeen {
  std::string caption;
  std::vector<std::string> columns;  // every column's caption, column 0 and the spacer too
  std::vector<std::string> rows;     // the cells of each row joined by tabs
  bool addOffered = false;
  bool editOffered = false;
  bool copyOffered = false;
  bool unlockOffered = false;
};

// The window's column list. The window comes from the library's own copy of the framework,
// whose classes are laid out as the test's: a static cast reads it where qobject_cast cannot.
const TQXColLi* ColumnListOf(QWidget* window) {
  for (QObject* child : window->findChildren<QObject*>()) {
    if (HasClassName(child, "TQXColLi")) return static_cast<const TQXColLi*>(child);
  }
  return nullptr;
}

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
  const TQXColLi* list = ColumnListOf(shown.window());
  if (list == nullptr) {
    ADD_FAILURE() << "no column list";
    return seen;
  }
  for (const TQXColLiItem* column = list->Columns->Next.get(); column != nullptr;
       column = column->Next.get()) {
    seen.columns.push_back(column->Caption);
  }
  const QAbstractItemModel* rows = list->ListBox->model();
  for (int row = 0; row < rows->rowCount(); ++row) {
    seen.rows.push_back(FromQString(rows->data(rows->index(row, 0)).toString()));
  }
  seen.addOffered = Offered(shown, "MenuEditAdd", "BitBtnAdd");
  seen.editOffered = Offered(shown, "MenuEditEdit", "BitBtnEdit");
  seen.copyOffered = Offered(shown, "MenuEditCopy", "BitBtnCopy");
  seen.unlockOffered = Offered(shown, "MenuEditUnlock", "BitBtnUnlock");
  return seen;
}

class ModuleListWindowTest : public ::testing::Test {
 protected:
  ModuleListWindowTest() {
    EnsureApplication();
    // The full list window needs the year's folder, which the program makes at its start.
    fs::create_directories(Data() + "2012");
  }
  ~ModuleListWindowTest() override {
    for (auto& dll : dlls_) {
      dll->LogDisable();
      dll->Unload();
    }
  }

  std::string Folder() const { return dir.Path(); }
  std::string Data() const { return dir.Path() + "Data/"; }
  // Copies the stage tree's libraries into the test's folder, all five but `without`.
  void Install(const std::string& without = "") const {
    for (const std::string module : kModules) {
      if (module == without) continue;
      fs::copy_file(std::string(RABBIT_STAGE_DIR) + module + ".so", Folder() + module + ".so");
    }
  }
  // Loads a module as the host does and alarms its clone.
  template <class Dll>
  Dll& Open() {
    auto dll = std::make_unique<Dll>(Folder());
    EXPECT_TRUE(dll->Load());
    dll->LogPathSet(Folder());
    dll->LogLevelSet(0);
    dll->LogDefine();
    dll->LogEnable();
    dll->PathAppSet(Folder());
    dll->PathDataSet(Data());
    Dll& opened = *dll;
    dlls_.push_back(std::move(dll));
    return opened;
  }
  // Adds cards to a card file that the module has made.
  void AddCards(const std::string& file, const std::vector<Card>& cards) const {
    TQXBase base;
    base.SetFileName(Data() + file);
    ASSERT_TRUE(base.BaseOpen());
    for (const Card& card : cards) ASSERT_TRUE(AddTo(base, card));
    base.BaseClose();
  }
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

  TempDir dir;
  ScriptedMessages messages;
  ScopedMessageHandler install{messages};
  WindowScript script;  // fails on any window no step expects

 private:
  std::vector<std::unique_ptr<TLordDll>> dlls_;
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
       false},
      {[&]() -> TLordDll& { return Open<TDllCagery>(); },
       "Карточки"_cp,
       {"", "Номер клетки"_cp, "", "", ""},
       false},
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

TEST_F(ModuleListWindowTest, ListsWithoutCardWindowsOfferNoAddCopyOrEditOnASelectedCard) {
  Install();
  TDllCagery& cages = Open<TDllCagery>();
  ASSERT_TRUE(cages.Prepare());
  AddCards("Klet.QXB", {{{"К"_cp, "5"}, {"НМР"_cp, "A-12"}}});
  TDllHerdary& rabbits = Open<TDllHerdary>();
  ASSERT_TRUE(rabbits.Prepare());
  AddCards("Rabbit.QXB", {{{"К"_cp, "1"}, {"ФМ"_cp, "Бусинка"_cp}, {"ПОЛ"_cp, "2"}}});

  const std::vector<std::pair<TLordDll*, std::string>> cases = {{&rabbits, "1"}, {&cages, "5"}};
  for (const auto& [dll, code] : cases) {
    ASSERT_TRUE(dll->Alarm());
    std::string chosen = code;
    const ListSeen seen = ShowAndRead([&] { return dll->ExecuteCard(chosen); });
    // The card is selected: its other commands are offered.
    EXPECT_TRUE(seen.unlockOffered) << code;
    EXPECT_FALSE(seen.addOffered) << code;
    EXPECT_FALSE(seen.editOffered) << code;
    EXPECT_FALSE(seen.copyOffered) << code;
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
