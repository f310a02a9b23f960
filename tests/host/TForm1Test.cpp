/*
 * Tests of the main window TForm1, driven through its public widgets and its two hooks. The
 * fixture points the program's data, library and log folders into temporary ones, builds the
 * window, and installs a scripted message handler; its destructor restores the folders and the
 * clock. Each test writes report-definition or ledger card files with the helpers below, then
 * calls RefillReportList or RecomputeBalance or clicks a button, and reads back list lines, totals
 * and the total's colour. RunModule and OpenReport are replaced by lambdas so buttons can be
 * checked without module libraries. Keyboard tests must call Activate before pressing keys.
 */
#include "TForm1.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "RabbitPaths.h"
#include "host/CardFiles.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/LedgerCard.h"
#include "schema/ReportCard.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support_ui/WindowScript.h"

// Qt's own route of a key press through the shortcut map (what the platform does for a real
// key; its test library uses the same exported function).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

namespace rabbit {
namespace {

using namespace qx::literals;
using qx::Card;
using qx::ModuleAction;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace ledger = qx::schema::ledger;
namespace report = qx::schema::report;

// Widget texts are QStrings, so expected captions written as UTF-8 source literals go through
// fromUtf8 before they are compared.
QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Copies each row's text in row order, so a whole list can be matched with ElementsAre; an empty
// list gives an empty vector.
std::vector<QString> Lines(const QListWidget* list) {
  std::vector<QString> lines;
  for (int row = 0; row < list->count(); ++row) lines.push_back(list->item(row)->text());
  return lines;
}

// A report-definition card with only a code and a name; the report list shows it as "<name> - №
// <code>".
Card Definition(const std::string& code, const std::string& name) {
  return {{report::kFieldCode, code}, {report::kFieldReportName, name}};
}

// A ledger card whose kind picks its column: in these tests "0" is an expense, "1" net income, "2"
// natural, and "-1" lands in no list and no total. The sum stays a string, so list lines show it
// as written, e.g. "50.5".
Card Entry(const std::string& code, const char* kind, const std::string& date,
           const std::string& sum) {
  return {{ledger::kFieldCode, code},
          {ledger::kFieldKind, kind},
          {ledger::kFieldName, "Корм"_cp},
          {ledger::kFieldSum, sum},
          {ledger::kFieldDate, date}};
}

// The program's folders pointing into temporary ones, the window built on them, and every
// message the test does not expect failing it.
class TForm1Test : public ::testing::Test {
 protected:
  // The application must exist before any widget, and the paths must be set before TForm1 is
  // built, so the window reads and logs into the temporary folders.
  TForm1Test() {
    qx::EnsureApplication();
    Paths().PathData = data.Path();
    Paths().PathApp = libraries.Path();
    Paths().PathLog = data.Path();
    form = std::make_unique<TForm1>();
  }
  // Passing an empty clock function undoes any test clock, such as the one
  // ActivationSetsTheCalendarToToday installs.
  ~TForm1Test() override {
    Paths() = saved;
    qx::SetClockForTests({});
  }

  std::string Otch() const { return data.File(qx::schema::kReportFile.FileName()); }
  std::string Balans() const { return data.File(qx::schema::kLedgerFile.FileName()); }

  // The balance panel as the user reads it.
  std::vector<QString> Totals() const {
    return {form->LabeledEditRs->text(), form->LabeledEditDh->text(), form->LabeledEditNtr->text(),
            form->Labelitog->text()};
  }
  // The total's colour is read from the WindowText role of the label's palette.
  QColor TotalColour() const { return form->Labelitog->palette().color(QPalette::WindowText); }

  // Shows the window and makes it the active one, as the platform does for a real window.
  void Activate() {
    form->show();
    form->activateWindow();
    // Also sets the application's active window directly, so isActiveWindow holds without waiting
    // for the window system.
    QApplication::setActiveWindow(form.get());
    // Delivers the show and activation events; the calendar reset on activation depends on them.
    QCoreApplication::processEvents();
  }

  // Presses Alt and a key as the keyboard would, and waits until the button whose accelerator
  // it is has been clicked: a mnemonic shows the button pressed for a moment first.
  void PressAlt(Qt::Key key) {
    QEventLoop clicked;
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
      // Queued, so a click that happens before exec starts is still delivered once the loop runs
      // rather than lost. Any button's click ends the wait, not only the expected one.
      QObject::connect(button, &QPushButton::clicked, &clicked, &QEventLoop::quit,
                       Qt::QueuedConnection);
    }
    // Bounds the wait at two seconds, so a key that reaches no button ends the loop instead of
    // hanging.
    QTimer::singleShot(2000, &clicked, &QEventLoop::quit);  // no button answered
    // Sends the key to the focused widget through the shortcut map with Alt held; the test expects
    // the call to return true.
    EXPECT_TRUE(qt_sendShortcutOverrideEvent(form->focusWidget(), 0, key, Qt::AltModifier,
                                             QString(), false, 1));
    clicked.exec();
  }

  // Copied before the constructor body runs, because members are initialised before it and the
  // body overwrites Paths().
  const RabbitPaths saved = Paths();
  qx::TempDir data;
  qx::TempDir libraries;  // holds no module library
  qx::ScriptedMessages messages;
  // Declared after messages, so it is built after the handler it installs and removed before it.
  qx::ScopedMessageHandler install{messages};
  // Declared last, so the window is destroyed first, while the message handler and temporary
  // folders still exist.
  std::unique_ptr<TForm1> form;
};

TEST_F(TForm1Test, EveryControlHasItsCaptionAndHint) {
  struct Control {
    const char* name;
    const char* className;
    const char* caption;  // the "text" or "title" the user sees
    const char* hint;
  };
  const char* module = "Работа с картотекой населения";
  // One row per control: object name, class, visible caption, and hint. Buttons that start a
  // module share the module hint, which serves as both tool tip and status tip.
  for (const Control& c : std::vector<Control>{
           {"BitBtnHoz", "QPushButton", "&1.Список кроликов ", module},
           {"BitBtn1", "QPushButton", "&2. Список клеток", module},
           {"BitBtnCancel", "QPushButton", "Выход", "Завершение работы приложения"},
           {"ListBoxOtch", "QListWidget", "", ""},
           {"BitBtn2", "QPushButton", "&3.Список отчетов (добавление/редактирование)", module},
           {"BitBtn3", "QPushButton", "&4.Результат отчета", module},
           {"GroupBox1", "QGroupBox", "Справочники", ""},
           {"BitBtn4", "QPushButton", "&5.Справочник событий ", module},
           {"BitBtnSPr", "QPushButton", "&6.Справочник прививок ", module},
           {"GroupBox2", "QGroupBox", "Баланс расходов и доходов", ""},
           {"LabeledEditRs", "QLineEdit", "", ""},
           {"LabeledEditRsLabel", "QLabel", "Расходы", ""},
           {"LabeledEditDh", "QLineEdit", "", ""},
           {"LabeledEditDhLabel", "QLabel", "Доходы чистые", ""},
           {"LabeledEditNtr", "QLineEdit", "", ""},
           {"LabeledEditNtrLabel", "QLabel", "Натуральные", ""},
           {"ListBoxRs", "QListWidget", "", ""},
           {"ListBoxDh", "QListWidget", "", ""},
           {"ListBoxNtr", "QListWidget", "", ""},
           {"LabelStr", "QLabel", "Итого :", ""},
           {"Labelitog", "QLabel", "", ""},
           {"BitBtnBalans", "QPushButton", "&7.Работа с расходами и доходами", module},
           {"MonthCalendar1", "QCalendarWidget", "", ""}}) {
    SCOPED_TRACE(c.name);
    auto* control = form->findChild<QWidget*>(c.name);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(qx::HasClassName(control, c.className));
    // Group boxes carry their caption in "title", all other controls in "text".
    const QVariant caption =
        control->property(qx::HasClassName(control, "QGroupBox") ? "title" : "text");
    // Controls without the property, such as lists and the calendar, give an invalid QVariant and
    // compare as an empty caption.
    EXPECT_EQ(caption.isValid() ? caption.toString() : QString(), U(c.caption));
    EXPECT_EQ(control->toolTip(), U(c.hint));
    EXPECT_EQ(control->statusTip(), U(c.hint));
  }
  EXPECT_EQ(form->windowTitle(), U("ПО Фермикс"));
  // Of fixed size, never smaller than written (wider where this machine's font needs it).
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  EXPECT_GE(form->width(), 661);
  EXPECT_EQ(form->height(), 486);
  // The totals are shown, never typed.
  EXPECT_TRUE(form->LabeledEditRs->isReadOnly());
  EXPECT_TRUE(form->LabeledEditDh->isReadOnly());
  EXPECT_TRUE(form->LabeledEditNtr->isReadOnly());
}

TEST_F(TForm1Test, ControlsSitInTheirFramesWithoutOverlapping) {
  const auto inside = [](QWidget* child, QWidget* parent) {
    // Only the direct parent counts, not any ancestor.
    return child->parentWidget() == parent;
  };
  EXPECT_TRUE(inside(form->BitBtn2, form->PanelOtch));
  EXPECT_TRUE(inside(form->ListBoxOtch, form->PanelOtch));
  EXPECT_TRUE(inside(form->BitBtn3, form->PanelOtch));
  EXPECT_TRUE(inside(form->BitBtn4, form->GroupBox1));
  EXPECT_TRUE(inside(form->BitBtnSPr, form->GroupBox1));
  for (QWidget* balance :
       std::vector<QWidget*>{form->LabeledEditRs, form->LabeledEditDh, form->LabeledEditNtr,
                             form->ListBoxRs, form->ListBoxDh, form->ListBoxNtr, form->LabelStr,
                             form->Labelitog, form->BitBtnBalans}) {
    EXPECT_TRUE(inside(balance, form->GroupBox2)) << balance->objectName().toStdString();
  }
  // The three top buttons form one column: same left edge, same width, at least 288 wide.
  for (QPushButton* top : {form->BitBtnHoz, form->BitBtn1, form->BitBtnCancel}) {
    EXPECT_GE(top->width(), 288);
    EXPECT_EQ(top->width(), form->BitBtnHoz->width());
    EXPECT_EQ(top->x(), form->BitBtnHoz->x());
  }
  // The lists stand side by side under their fields, the calendar under the balance panel.
  EXPECT_LT(form->LabeledEditRs->x(), form->LabeledEditDh->x());
  EXPECT_LT(form->LabeledEditDh->x(), form->LabeledEditNtr->x());
  EXPECT_EQ(form->ListBoxDh->x(), form->LabeledEditDh->x());
  EXPECT_GT(form->ListBoxRs->y(), form->LabeledEditRs->geometry().bottom());
  EXPECT_GT(form->MonthCalendar1->y(), form->GroupBox2->geometry().bottom());
  EXPECT_GT(form->GroupBox2->x(), form->BitBtnHoz->geometry().right());

  for (QPushButton* button : form->findChildren<QPushButton*>()) {
    // A size hint wider than the button would mean the caption is cut.
    EXPECT_LE(button->sizeHint().width(), button->width())
        << "caption cut: " << button->objectName().toStdString();
    EXPECT_EQ(button->font(), form->font())
        << "caption in another font: " << button->objectName().toStdString();
  }

  // Every control lies within its frame and covers none of its siblings.
  for (QWidget* parent :
       std::vector<QWidget*>{form.get(), form->PanelOtch, form->GroupBox1, form->GroupBox2}) {
    std::vector<QWidget*> children;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Children named with "qt_" are Qt's own helper widgets and are left out of the geometry
      // checks.
      if (!child->objectName().startsWith("qt_")) children.push_back(child);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
      SCOPED_TRACE(children[i]->objectName().toStdString());
      // Child geometry is in the parent's coordinates, so it is compared with the parent's rect,
      // not its geometry.
      EXPECT_TRUE(parent->rect().contains(children[i]->geometry()));
      for (std::size_t j = i + 1; j < children.size(); ++j) {
        EXPECT_FALSE(children[i]->geometry().intersects(children[j]->geometry()))
            << children[j]->objectName().toStdString();
      }
    }
  }
}

TEST_F(TForm1Test, ReportListShowsEveryDefinitionInFileOrder) {
  WriteCardFile(Otch(), {Definition("7", "Случка"_cp), Definition("6", "Возраст"_cp),
                         Definition(report::kReportMatingPairs, "Пары для случки"_cp)});
  form->RefillReportList();
  // The mating-pairs report uses a code constant, so its expected line is built by appending that
  // code.
  const QString pairs = U("Пары для случки - № ") + report::kReportMatingPairs;
  EXPECT_THAT(Lines(form->ListBoxOtch), ElementsAre(U("Случка - № 7"), U("Возраст - № 6"), pairs));

  // A refill replaces the lines; a definition deleted meanwhile is gone.
  DeleteCardAt(Otch(), 0);
  form->RefillReportList();
  EXPECT_THAT(Lines(form->ListBoxOtch), ElementsAre(U("Возраст - № 6"), pairs));

  // A file that is gone leaves the list empty, without a message.
  std::remove(Otch().c_str());
  form->RefillReportList();
  EXPECT_THAT(Lines(form->ListBoxOtch), IsEmpty());
  EXPECT_TRUE(messages.requests().empty());
}

// Worked numbers: expenses 100 + 50.5 = 150.50, income 300, natural 20, and the kind "-1" card of
// 1000 is ignored. The total is 300 − 150.50 + 20 = 169.50: natural is added, expenses are
// subtracted, and a positive total is green.
TEST_F(TForm1Test, BalanceTotalsEachKindAndShowsTheSurplusInGreen) {
  WriteCardFile(Balans(),
                {Entry("1", "0", "01.02.2015", "100"), Entry("2", "1", "03.02.2015", "300"),
                 Entry("3", "0", "04.02.2015", "50.5"), Entry("4", "2", "05.02.2015", "20"),
                 Entry("5", "-1", "06.02.2015", "1000")});
  form->RecomputeBalance();
  EXPECT_THAT(Totals(), ElementsAre("150.50", "300.00", "20.00", "169.50"));
  EXPECT_EQ(TotalColour(), QColor(0, 255, 0));
  EXPECT_THAT(Lines(form->ListBoxRs), ElementsAre("01.02.2015 - 100", "04.02.2015 - 50.5"));
  EXPECT_THAT(Lines(form->ListBoxDh), ElementsAre("03.02.2015 - 300"));
  EXPECT_THAT(Lines(form->ListBoxNtr), ElementsAre("05.02.2015 - 20"));
}

TEST_F(TForm1Test, BalanceBelowZeroIsRedAndZeroIsGreen) {
  struct Case {
    std::vector<Card> cards;
    QString total;
    QColor colour;
  };
  // First case: 100.25 − 500 = −399.75, shown in red. Second case: 0 + 0.1 − 0.10 = 0.00, shown in
  // green, so zero counts as no deficit.
  for (const Case& c :
       {Case{{Entry("1", "0", "01.02.2015", "500"), Entry("2", "1", "02.02.2015", "100.25")},
             "-399.75",
             QColor(255, 0, 0)},
        Case{{Entry("1", "0", "01.02.2015", "0.10"), Entry("2", "2", "02.02.2015", "0.1")},
             "0.00",
             QColor(0, 255, 0)}}) {
    SCOPED_TRACE(c.total.toStdString());
    WriteCardFile(Balans(), c.cards);
    form->RecomputeBalance();
    EXPECT_EQ(form->Labelitog->text(), c.total);
    EXPECT_EQ(TotalColour(), c.colour);
  }
}

TEST_F(TForm1Test, ListsKeepTheirLinesAfterCardsAreDeleted) {
  WriteCardFile(Balans(),
                {Entry("1", "0", "01.02.2015", "100"), Entry("2", "0", "02.02.2015", "40"),
                 Entry("3", "1", "03.02.2015", "300"), Entry("4", "0", "04.02.2015", "7.25")});
  form->RecomputeBalance();
  ASSERT_THAT(Lines(form->ListBoxRs),
              ElementsAre("01.02.2015 - 100", "02.02.2015 - 40", "04.02.2015 - 7.25"));

  // After this deletion, index 1 is card "3", because the cards shift down.
  DeleteCardAt(Balans(), 0);  // an expense
  DeleteCardAt(Balans(), 1);  // the net income
  form->RecomputeBalance();
  // The expense list keeps its three rows; the row left over after the two remaining lines is
  // blanked, not removed.
  EXPECT_THAT(Lines(form->ListBoxRs), ElementsAre("02.02.2015 - 40", "04.02.2015 - 7.25", ""));
  EXPECT_THAT(Lines(form->ListBoxDh), ElementsAre(""));
  // A kind without cards has an empty total, which counts as 0 in the balance.
  EXPECT_THAT(Totals(), ElementsAre("47.25", "", "", "-47.25"));
}

TEST_F(TForm1Test, MissingBalanceFileBlanksTheListsAndKeepsTheTotals) {
  WriteCardFile(Balans(),
                {Entry("1", "0", "01.02.2015", "100"), Entry("2", "1", "03.02.2015", "300")});
  form->RecomputeBalance();
  std::remove(Balans().c_str());
  // With the file gone, each list keeps its single row but blank. The totals keep the previous
  // run's values, and natural stays empty because it was never set.
  form->RecomputeBalance();
  EXPECT_THAT(Lines(form->ListBoxRs), ElementsAre(""));
  EXPECT_THAT(Lines(form->ListBoxDh), ElementsAre(""));
  // The total is still recomputed from the kept fields: 300 − 100 + 0 = 200.00.
  EXPECT_THAT(Totals(), ElementsAre("100.00", "300.00", "", "200.00"));
  EXPECT_TRUE(messages.requests().empty());
}

TEST_F(TForm1Test, EachButtonRunsItsModuleAndOnlyTwoRefreshTheWindow) {
  std::vector<ModuleAction> ran;
  // Returning true reports that the module ended without an error.
  form->RunModule = [&ran](ModuleAction action) {
    ran.push_back(action);
    return true;
  };
  struct Case {
    QPushButton* button;
    ModuleAction action;
  };
  // The report button (BitBtn3) is absent because it opens a report instead of running a module.
  for (const Case& c :
       {Case{form->BitBtnHoz, ModuleAction::Rabbits}, Case{form->BitBtn1, ModuleAction::Cages},
        Case{form->BitBtn2, ModuleAction::ReportDefinitions},
        Case{form->BitBtn4, ModuleAction::EventsCatalog},
        Case{form->BitBtnSPr, ModuleAction::VaccinationsCatalog},
        Case{form->BitBtnBalans, ModuleAction::ExpensesAndIncome}}) {
    SCOPED_TRACE(c.button->objectName().toStdString());
    ran.clear();
    // Files are rewritten each round, so a refill shows exactly one line and a recompute shows
    // 12.00 in expenses.
    WriteCardFile(Otch(), {Definition("6", "Возраст"_cp)});
    WriteCardFile(Balans(), {Entry("1", "0", "01.02.2015", "12")});
    c.button->click();
    EXPECT_THAT(ran, ElementsAre(c.action));
    const bool refills = c.action == ModuleAction::ReportDefinitions;
    const bool recomputes = c.action == ModuleAction::ExpensesAndIncome;
    EXPECT_EQ(form->ListBoxOtch->count(), refills ? 1 : 0);
    EXPECT_EQ(form->LabeledEditRs->text(), recomputes ? "12.00" : "");
    // Clears what a refresh may have shown, so the next case's check starts from empty widgets.
    form->ListBoxOtch->clear();
    form->LabeledEditRs->clear();
  }
}

TEST_F(TForm1Test, RefreshFollowsTheModuleOnlyWhenItEndedWithoutAnError) {
  for (const bool completed : {true, false}) {
    SCOPED_TRACE(completed);
    WriteCardFile(Otch(), {Definition("6", "Возраст"_cp)});
    WriteCardFile(Balans(), {Entry("1", "1", "01.02.2015", "10")});
    form->RefillReportList();
    form->RecomputeBalance();
    // The module changes its card file while its window is open.
    form->RunModule = [&](ModuleAction action) {
      if (action == ModuleAction::ReportDefinitions) AddCardTo(Otch(), Definition("9", "Окрол"_cp));
      if (action == ModuleAction::ExpensesAndIncome) {
        AddCardTo(Balans(), Entry("2", "1", "02.02.2015", "5"));
      }
      // Returning false skips the refresh. The list keeps the one line from the earlier refill,
      // and income stays 10.00 instead of 10 + 5 = 15.00.
      return completed;
    };
    form->BitBtn2->click();
    form->BitBtnBalans->click();
    EXPECT_EQ(form->ListBoxOtch->count(), completed ? 2 : 1);
    EXPECT_EQ(form->LabeledEditDh->text(), completed ? "15.00" : "10.00");
  }
}

// RunModule keeps its default here, and the libraries folder is empty, so each button can only
// report the missing library.
TEST_F(TForm1Test, ModuleButtonsWithoutTheirLibrariesOnlyShowTheMessage) {
  WriteCardFile(Otch(), {Definition("6", "Возраст"_cp)});
  WriteCardFile(Balans(), {Entry("1", "0", "01.02.2015", "12")});
  form->RefillReportList();
  form->RecomputeBalance();
  struct Case {
    QPushButton* button;
    const char* library;
  };
  // Both catalogue buttons need the same library, "Lexicary".
  for (const Case& c : {Case{form->BitBtnHoz, "Herdary"}, Case{form->BitBtn1, "Cagery"},
                        Case{form->BitBtn2, "Reportry"}, Case{form->BitBtn4, "Lexicary"},
                        Case{form->BitBtnSPr, "Lexicary"}, Case{form->BitBtnBalans, "Ledgery"}}) {
    SCOPED_TRACE(c.library);
    // Each expected message is answered with Cancel; after it, the report list and the totals must
    // be unchanged.
    messages.Expect(qx::kAnswerCancel)
        .Kind(qx::MessageKind::Cancel)
        .Caption("Внимание!"_cp)
        .Text(std::string("\rВыполнение невозможно!\rНеобходим модуль \""_cp) + c.library +
              ".so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp)
        .Buttons({"Отмена"_cp});
    c.button->click();
    EXPECT_EQ(messages.pending(), 0u);
    EXPECT_THAT(Lines(form->ListBoxOtch), ElementsAre(U("Возраст - № 6")));
    EXPECT_THAT(Totals(), ElementsAre("12.00", "", "", "-12.00"));
  }
  // Six buttons, one message each, and no other messages.
  EXPECT_EQ(messages.requests().size(), 6u);
}

TEST_F(TForm1Test, ReportButtonNeedsASelectedReportAndHandsOnItsLineAndTheDate) {
  WriteCardFile(Otch(), {Definition("7", "Случка"_cp),
                         Definition(report::kReportControlMating, "Контрольная случка"_cp)});
  form->RefillReportList();
  std::vector<std::pair<std::string, QDate>> opened;
  form->OpenReport = [&opened](const std::string& line, const QDate& date) {
    opened.emplace_back(line, date);
  };

  messages.Expect(qx::kAnswerOk)
      .Kind(qx::MessageKind::Ok)
      .Caption("Сообщение!"_cp)
      .Text("Выберите нужный отчет!"_cp)
      .Buttons({"Продолжить"_cp});
  // NoUpdate makes the row current without selecting it; the button treats that as no choice and
  // asks for a report.
  form->ListBoxOtch->setCurrentRow(1, QItemSelectionModel::NoUpdate);  // current, not chosen
  form->BitBtn3->click();
  EXPECT_THAT(opened, IsEmpty());

  form->MonthCalendar1->setSelectedDate(QDate(2015, 3, 5));
  form->ListBoxOtch->setCurrentRow(1);
  form->BitBtn3->click();
  // The hook receives the selected line's full text and the calendar's date.
  EXPECT_THAT(opened, ElementsAre(std::pair(
                          "Контрольная случка - № "_cp + std::string(report::kReportControlMating),
                          QDate(2015, 3, 5))));
}

TEST_F(TForm1Test, ActivationSetsTheCalendarToToday) {
  // A fixed clock, so the expected date does not depend on when the test runs.
  qx::SetClockForTests([] { return qx::LocalDateTime{2015, 3, 5, 10, 0, 0, 0}; });
  // An older date set first shows that activation replaces it.
  form->MonthCalendar1->setSelectedDate(QDate(2001, 1, 1));
  Activate();
  ASSERT_TRUE(form->isActiveWindow());
  EXPECT_EQ(form->ReportDate(), QDate(2015, 3, 5));
  EXPECT_TRUE(form->isVisible());
}

TEST_F(TForm1Test, ExitButtonAndEscapeCloseTheWindow) {
  Activate();
  form->BitBtnCancel->click();
  EXPECT_FALSE(form->isVisible());

  Activate();
  ASSERT_TRUE(form->isVisible());
  // Escape goes through the shown window's key handling, not a direct call.
  qx::ShownWindow(form.get()).Key(Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(TForm1Test, AltAndTheDigitPressTheButton) {
  std::optional<ModuleAction> ran;
  form->RunModule = [&ran](ModuleAction action) {
    ran = action;
    return true;
  };
  Activate();
  ASSERT_TRUE(form->isActiveWindow());
  struct Case {
    Qt::Key digit;
    ModuleAction action;
  };
  for (const Case& c :
       {Case{Qt::Key_1, ModuleAction::Rabbits}, Case{Qt::Key_2, ModuleAction::Cages},
        Case{Qt::Key_3, ModuleAction::ReportDefinitions},
        Case{Qt::Key_5, ModuleAction::EventsCatalog},
        Case{Qt::Key_6, ModuleAction::VaccinationsCatalog},
        Case{Qt::Key_7, ModuleAction::ExpensesAndIncome}}) {
    // Each digit is pressed separately, and the lambda's record is cleared before each press.
    SCOPED_TRACE(c.digit);
    ran.reset();
    PressAlt(c.digit);
    EXPECT_EQ(ran, c.action);
  }
  // "&4" is the report button: with no report chosen it asks for one.
  messages.Expect(qx::kAnswerOk).Text("Выберите нужный отчет!"_cp);
  PressAlt(Qt::Key_4);
  EXPECT_EQ(messages.pending(), 0u);
}

}  // namespace
}  // namespace rabbit
