// Report definitions kept through the real module libraries of the stage tree, as a farmer keeps
// them: a reminder defined from an event of the events catalog, the built-in reports opened and
// copied, refused duplicates, emptied event lists and a missing catalogs module.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "RabbitPaths.h"
#include "TForm1.h"
#include "e2e/RealModules.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/CatalogCard.h"
#include "schema/ReportCard.h"
#include "services/Strings.h"
#include "ui/QtText.h"

namespace qx {
namespace {

using namespace qx::literals;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace fs = std::filesystem;
namespace report = schema::report;

const std::string kReportFile = schema::kReportFile.FileName();
constexpr const char* kEventsList = "PanelEventsQXMasterPanelMainQXColLiListBox";
constexpr const char* kReminder = "Отсадка через 45 дней"_cp;

std::string Value(const Card& card, const std::string& code) {
  for (const auto& [entry, value] : card) {
    if (entry == code) return value;
  }
  return {};
}

std::vector<std::string> Values(const Card& card, const std::string& code) {
  std::vector<std::string> values;
  for (const auto& [entry, value] : card) {
    if (entry == code) values.push_back(value);
  }
  return values;
}

// The card of a file whose field equals value; an empty card when none does.
Card CardWith(const std::vector<Card>& cards, const std::string& code, const std::string& value) {
  for (const Card& card : cards) {
    if (Value(card, code) == value) return card;
  }
  return {};
}

template <class Control>
Control* ControlOf(ShownWindow& shown, const char* name) {
  // Qt's own classes: one copy in the process, so the cast is safe.
  return qobject_cast<Control*>(shown.Find(name));
}

// Selects the row of a list whose shown text begins with `start`, the list focused.
void SelectRow(QListView* view, const std::string& start) {
  ASSERT_NE(view, nullptr);
  const QAbstractItemModel* model = view->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    const QModelIndex index = model->index(row, 0);
    if (FromQString(index.data().toString()).starts_with(start)) {
      view->setFocus();
      view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
      return;
    }
  }
  ADD_FAILURE() << "no row " << start;
}

// The list window's own list.
QListView* MainList(ShownWindow& shown) {
  TQXColLi* list = test::ColumnListOf(shown.window());
  return list != nullptr ? list->ListBox : nullptr;
}

class ReportDefinitionTest : public test::RealModulesTest {
 protected:
  // The report definitions with their built-in reports, and the events catalog with its
  // reserved events when its module is there, as the program prepares them at its start.
  TDllReportry& OpenReports(bool withCatalogs = true) {
    if (withCatalogs) {
      TDllLexicary& catalogs = Open<TDllLexicary>();
      catalogs.FileNameSet(schema::kEventsFile.base);
      EXPECT_TRUE(catalogs.Prepare());
    }
    TDllReportry& reports = Open<TDllReportry>();
    reports.FileNameSet(schema::kReportFile.base);
    EXPECT_TRUE(reports.Prepare());
    return reports;
  }

  // Steps for the catalog's chooser, opened from a row dialog: the event named `name` chosen.
  void ChooseEvent(const std::string& name) {
    script.OnShow("TFormMain", [name](ShownWindow& chooser) {
      SelectRow(MainList(chooser), "\t" + name + "\t");
      chooser.Click("BitBtnOK");
    });
  }
  // A step for the next message window of a library: its text, and the button that answers it.
  void AnswerMessage(const char* button, std::string* text) {
    script.OnShow("TFormQXMsg", [button, text](ShownWindow& message) {
      *text = FromQString(message.Text("Label1"));
      message.Click(button);
    });
  }
};

// The farmer's road: the main window's report-definitions button, a new reminder from the event
// "!0" chosen in the events catalog, and the new report in the main window's report list.
TEST_F(ReportDefinitionTest, ReminderFromTheBirthEventIsDefinedFromTheMainWindow) {
  Install();
  fs::create_directories(Folder() + "Log");
  const rabbit::RabbitPaths saved = rabbit::Paths();
  rabbit::Paths().PathApp = Folder();
  rabbit::Paths().PathData = Data();
  rabbit::Paths().PathLog = Folder() + "Log/";
  OpenReports();
  rabbit::TForm1 form;

  std::vector<std::string> listed;
  script.OnShow("TFormMain", [&](ShownWindow& list) {
    script.OnShow("TFormMainCard", [&](ShownWindow& card) {
      card.Type("EditName", ToQString(kReminder));
      script.OnShow("TFormMCNDFL", [&](ShownWindow& row) {
        ChooseEvent("Окрол"_cp);
        row.Click("Button1");
        EXPECT_EQ(FromQString(row.Text("EditKod")), schema::catalog::kEventBirth);
        EXPECT_EQ(FromQString(row.Text("EditSob")), "Окрол"_cp);
        row.Type("EditDays", "45");
        row.Click("BitBtnOK");
      });
      card.Click("PanelEventsQXMasterBitBtnAdd");
      card.Click("BitBtnOK");
    });
    list.Click("BitBtnAdd");
    listed = test::ShownRows(*test::ColumnListOf(list.window()));
    list.Click("BitBtnCancel");
  });
  form.findChild<QPushButton*>("BitBtn2")->click();
  EXPECT_EQ(script.pending(), 0u);
  rabbit::Paths() = saved;

  const Card stored = CardWith(Cards(kReportFile), report::kFieldReportName, kReminder);
  ASSERT_FALSE(stored.empty());
  const std::string code = Value(stored, report::kFieldCode);
  EXPECT_THAT(listed, Contains("\t" + code + "\t" + kReminder));
  EXPECT_EQ(Values(stored, report::kFieldEventCode),
            std::vector<std::string>{schema::catalog::kEventBirth});
  EXPECT_EQ(Values(stored, report::kFieldEventName), std::vector<std::string>{"Окрол"_cp});
  EXPECT_EQ(Values(stored, report::kFieldEventDays), std::vector<std::string>{"45"});
  EXPECT_EQ(Value(stored, report::kFieldAlgorithm), report::kNo);
  EXPECT_EQ(Value(stored, report::kFieldProtected), report::kNo);

  std::vector<std::string> reports;
  const auto* list = form.findChild<QListWidget*>("ListBoxOtch");
  for (int row = 0; row < list->count(); ++row) {
    reports.push_back(FromQString(list->item(row)->text()));
  }
  EXPECT_THAT(reports, Contains(std::string(kReminder) + " - № "_cp + code));
}

TEST_F(ReportDefinitionTest, DayCountsAreStoredAsTypedAndReadBackIntoTheWindow) {
  Install();
  TDllReportry& reports = OpenReports();
  ASSERT_TRUE(reports.Alarm());
  std::string shownAgain;
  script.OnShow("TFormMain", [&](ShownWindow& list) {
    script.OnShow("TFormMainCard", [](ShownWindow& card) {
      card.Type("EditName", ToQString("Прививки"_cp));
      card.Type("EditBirthDays", "30,60,90");
      card.Click("BitBtnOK");
    });
    list.Click("BitBtnAdd");
    // The new definition is the selected row.
    script.OnShow("TFormMainCard", [&](ShownWindow& card) {
      shownAgain = FromQString(card.Text("EditBirthDays"));
      card.Click("BitBtnCancel");
    });
    list.Click("BitBtnEdit");
    list.Click("BitBtnCancel");
  });
  EXPECT_FALSE(reports.Execute());
  reports.Retreat();

  EXPECT_EQ(shownAgain, "30,60,90");
  const Card stored = CardWith(Cards(kReportFile), report::kFieldReportName, "Прививки"_cp);
  const std::string days = Value(stored, report::kFieldBirthDays);
  EXPECT_EQ(days, "30,60,90");
  std::vector<std::string> counts;
  std::string rest = days, head;
  for (bool more = true; more;) {
    more = SplitFirstChar(head, rest, ',');
    counts.push_back(head);
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"30", "60", "90"}));
}

// The built-in reports are protected and made by their algorithms: opened, they show only the
// algorithm's page and keep their name; saved, they stay so; a copy of one is not protected.
TEST_F(ReportDefinitionTest, BuiltInReportOpensOnItsAlgorithmAndItsCopyIsNotProtected) {
  Install();
  TDllReportry& reports = OpenReports();
  ASSERT_TRUE(reports.Alarm());
  struct Seen {
    bool nameEnabled = true;
    bool mainTabShown = true;
    bool eventListsShown = true;
    QString page;
  };
  const auto read = [](ShownWindow& card, Seen& seen) {
    auto* pages = ControlOf<QTabWidget>(card, "PageControl1");
    seen.nameEnabled = card.Find("EditName")->isEnabled();
    seen.mainTabShown = pages->isTabVisible(pages->indexOf(card.Find("TabSheetMain")));
    seen.eventListsShown = card.Find("PageControl2")->isVisible();
    seen.page = pages->currentWidget()->objectName();
    EXPECT_TRUE(ControlOf<QCheckBox>(card, "CheckBoxAlg")->isChecked());
    EXPECT_TRUE(card.Find("MemoAlg")->isVisible());
  };
  Seen builtIn, copy;
  std::string chosen = report::kReportAge;
  script.OnShow("TFormMain", [&](ShownWindow& list) {
    script.OnShow("TFormMainCard", [&](ShownWindow& card) {
      read(card, builtIn);
      card.Click("BitBtnOK");
    });
    list.Click("BitBtnEdit");
    // The copy is made at once and opened for editing.
    script.OnShow("TFormMainCard", [&](ShownWindow& card) {
      read(card, copy);
      card.Click("BitBtnOK");
    });
    list.Click("BitBtnCopy");
    list.Click("BitBtnCancel");
  });
  EXPECT_FALSE(reports.ExecuteCard(chosen));
  reports.Retreat();

  EXPECT_FALSE(builtIn.nameEnabled);
  EXPECT_FALSE(builtIn.mainTabShown);
  EXPECT_FALSE(builtIn.eventListsShown);
  EXPECT_EQ(builtIn.page, "TabSheetSpecial");
  EXPECT_TRUE(copy.nameEnabled);
  EXPECT_FALSE(copy.mainTabShown);
  EXPECT_FALSE(copy.eventListsShown);

  const std::vector<Card> cards = Cards(kReportFile);
  const Card original = CardWith(cards, report::kFieldCode, report::kReportAge);
  EXPECT_EQ(Value(original, report::kFieldAlgorithm), report::kYes);
  EXPECT_EQ(Value(original, report::kFieldProtected), report::kYes);
  std::vector<Card> copies;
  for (const Card& card : cards) {
    if (Value(card, report::kFieldReportName) == "Возраст кроликов"_cp &&
        Value(card, report::kFieldCode) != report::kReportAge) {
      copies.push_back(card);
    }
  }
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(Value(copies[0], report::kFieldProtected), report::kNo);
  EXPECT_EQ(Value(copies[0], report::kFieldAlgorithm), report::kYes);
}

// A definition with two event rows: the same event name again is refused and the dialog comes
// back; then both rows are deleted, and the saved definition has no event entries left.
TEST_F(ReportDefinitionTest, SameEventTwiceIsRefusedAndAnEmptiedEventListLeavesNoEventEntries) {
  Install();
  TDllReportry& reports = OpenReports();
  AddCards(kReportFile, {{{report::kFieldCode, "20"},
                          {report::kFieldReportName, kReminder},
                          {report::kFieldAlgorithm, report::kNo},
                          {report::kFieldEventCode, "!0"},
                          {report::kFieldEventCode, "!2"},
                          {report::kFieldEventName, "Окрол"_cp},
                          {report::kFieldEventName, "Случка"_cp},
                          {report::kFieldEventDays, "45"},
                          {report::kFieldEventDays, "10"}}});
  ASSERT_TRUE(reports.Alarm());
  std::string refusal, question;
  script.OnShow("TFormMain", [&](ShownWindow& list) {
    script.OnShow("TFormMainCard", [&](ShownWindow& card) {
      script.OnShow("TFormMCNDFL", [&](ShownWindow& row) {
        ChooseEvent("Окрол"_cp);
        row.Click("Button1");
        row.Type("EditDays", "60");
        AnswerMessage("OKButton", &refusal);
        script.OnShow("TFormMCNDFL", [](ShownWindow& again) {
          EXPECT_EQ(FromQString(again.Text("EditSob")), "Окрол"_cp);
          EXPECT_EQ(again.Text("EditDays"), "60");
          again.Click("BitBtnCancel");
        });
        row.Click("BitBtnOK");
      });
      card.Click("PanelEventsQXMasterBitBtnAdd");
      auto* events = ControlOf<QListView>(card, kEventsList);
      ASSERT_EQ(events->model()->rowCount(), 2);
      for (int left : {1, 0}) {
        SelectRow(events, "\t");
        AnswerMessage("YesButton", &question);
        card.Click("PanelEventsQXMasterBitBtnDel");
        EXPECT_EQ(events->model()->rowCount(), left);
      }
      card.Click("BitBtnOK");
    });
    list.Click("BitBtnEdit");
    list.Click("BitBtnCancel");
  });
  std::string code = "20";
  EXPECT_FALSE(reports.ExecuteCard(code));
  reports.Retreat();

  EXPECT_EQ(refusal, "\nТакое событие уже есть!\n\nДублировать нет смысла.\n"_cp);
  EXPECT_THAT(question, HasSubstr("Вы действительно желаете удалить?"_cp));
  const Card stored = CardWith(Cards(kReportFile), report::kFieldCode, "20");
  ASSERT_FALSE(stored.empty());
  for (const char* code : {report::kFieldEventCode, report::kFieldEventName,
                           report::kFieldEventDays}) {
    EXPECT_THAT(Values(stored, code), IsEmpty());
  }
  EXPECT_EQ(Value(stored, report::kFieldReportName), kReminder);
}

TEST_F(ReportDefinitionTest, WithoutTheCatalogsModuleTheChooserNamesItAndTheRowStaysEmpty) {
  Install("Lexicary");
  TDllReportry& reports = OpenReports(false);
  ASSERT_TRUE(reports.Alarm());
  std::string message;
  script.OnShow("TFormMain", [&](ShownWindow& list) {
    script.OnShow("TFormMainCard", [&](ShownWindow& card) {
      script.OnShow("TFormMCNDFL", [&](ShownWindow& row) {
        AnswerMessage("CancelButton", &message);
        row.Click("Button1");
        EXPECT_EQ(row.Text("EditKod"), "");
        EXPECT_EQ(row.Text("EditSob"), "");
        row.Click("BitBtnCancel");
      });
      card.Click("PanelEventsQXMasterBitBtnAdd");
      card.Click("BitBtnCancel");
    });
    list.Click("BitBtnAdd");
    list.Click("BitBtnCancel");
  });
  EXPECT_FALSE(reports.Execute());
  reports.Retreat();
  EXPECT_EQ(script.pending(), 0u);
  EXPECT_THAT(message, HasSubstr("Необходим модуль"_cp));
  EXPECT_THAT(message, HasSubstr("Lexicary.so"));
}

}  // namespace
}  // namespace qx
