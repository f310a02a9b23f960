// The report window over the real report library: opened from the main window's report list,
// "Отчет" producing the report of the calendar's date, "&Печать" writing the document.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <filesystem>

#include "RabbitPaths.h"
#include "TForm1.h"
#include "TFormOtch.h"
#include "host/ReportDesktopRecorder.h"
#include "host/ReportFarm.h"
#include "platform/Cp1251.h"
#include "report/ReportCsv.h"
#include "report/RtfWriter.h"
#include "support/ScriptedMessages.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"
#include "ui/SaveFileChooser.h"

namespace rabbit {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Widget texts are QStrings, so UTF-8 literals are converted before they are compared with them.
QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// The lines of the report window's list as the user reads them (UTF-8).
std::vector<std::string> ListLines(const QWidget* window) {
  // The list is found by its object name. A window without it gives an empty vector, so the
  // caller's expectation reports the mismatch. toStdString yields UTF-8, matching the literals in
  // the tests.
  const auto* list = window->findChild<QListView*>("ListBox1");
  std::vector<std::string> lines;
  if (list == nullptr) return lines;
  const QAbstractItemModel* model = list->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    lines.push_back(model->index(row, 0).data().toString().toStdString());
  }
  return lines;
}

// All have algorithm "T", empty day fields and no rules. "!5" has no known algorithm, so its
// report is the first line only, and "!6" is the age report checked below.
const FarmDefinition kUnknownAlgorithm{"!5", "Пятый отчет", "T", "", "", {}, {}};
const FarmDefinition kAge{"!6", "Возраст кроликов", "T", "", "", {}, {}};
const FarmDefinition kControl{"!7", "Контрольная случка", "T", "", "", {}, {}};

// The main window and the report window wired as the program wires them, over a farm in a
// temporary data folder, with every message the test does not expect failing it.
class ReportWindowTest : public ::testing::Test {
 protected:
  // Both folders point at the farm's temporary data folder before either window is built, so
  // anything they read comes from the test's farm. The main window's OpenReport callback is routed
  // to the report window as the program routes it, with the selected line and the calendar date.
  ReportWindowTest() {
    qx::EnsureApplication();
    Paths().PathData = farm.Data();
    Paths().PathApp = farm.Data();
    form = std::make_unique<TForm1>();
    otch = std::make_unique<TFormOtch>(form.get());
    form->OpenReport = [this](const std::string& line, const QDate& date) {
      otch->Open(line, date);
    };
  }
  // The report window is destroyed while the farm's paths are still in place. The global paths
  // saved at construction are then restored for the next test.
  ~ReportWindowTest() override {
    otch.reset();
    Paths() = saved;
  }

  // Selects the report-list line of a definition, sets the calendar and presses
  // "&4.Результат отчета"; `step` runs in the report window while it is shown.
  void OpenReport(const FarmDefinition& definition, const QDate& date, qx::WindowScript::Step step) {
    // Refilling makes the main window's list read the definitions the test just stored. Exactly
    // one line must match the definition's name and code, or the test stops here.
    form->RefillReportList();
    const QList<QListWidgetItem*> lines = form->ListBoxOtch->findItems(
        qx::ToQString(ReportListLine(Cp(definition.name), Cp(definition.code))),
        Qt::MatchExactly);
    ASSERT_EQ(lines.size(), 1);
    form->ListBoxOtch->setCurrentItem(lines.front());
    form->MonthCalendar1->setSelectedDate(date);
    // The step is registered before the click because the report window is shown from within that
    // click. Zero pending steps afterwards proves the window was shown and the step ran.
    script.OnShow("FormOtch", std::move(step));
    form->BitBtn3->click();
    EXPECT_EQ(script.pending(), 0u);
  }

  // This is declared first so it captures Paths() before the constructor body changes it. install
  // is declared after messages because it holds a reference to it.
  const RabbitPaths saved = Paths();
  ReportFarm farm;
  qx::ScriptedMessages messages;
  qx::ScopedMessageHandler install{messages};
  qx::WindowScript script;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TFormOtch> otch;
};

// For each button this checks caption, tooltip, that the caption fits, that the button lies inside
// the window and that it sits below the list. Printing is off in a freshly built window.
TEST_F(ReportWindowTest, ControlsHaveTheirCaptionsHintsAndSize) {
  struct Control {
    const char* name;
    const char* caption;
    const char* hint;
  };
  for (const Control& c : std::vector<Control>{
           {"Button1", "Отчет", ""},
           {"BitBtnRtf", "&Печать", "Просмотр и печать документа"},
           {"BitBtnCancel", "Закрыть", "Закрыть список"},
       }) {
    SCOPED_TRACE(c.name);
    auto* button = otch->findChild<QPushButton*>(c.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), U(c.caption));
    EXPECT_EQ(button->toolTip(), U(c.hint));
    // The caption fits its button with this system's font.
    EXPECT_GE(button->width(), button->sizeHint().width());
    EXPECT_LE(button->geometry().right(), otch->width());
    EXPECT_GE(button->y(), otch->ListBox1->geometry().bottom());
  }
  EXPECT_FALSE(otch->BitBtnRtf->isEnabled());
  EXPECT_GE(otch->width(), 357);
  EXPECT_EQ(otch->height(), 473);
  EXPECT_GE(otch->ListBox1->width(), 321);
  EXPECT_EQ(otch->ListBox1->height(), 385);
}

// Before "Отчет" is pressed, the list shows the prompt and printing is disabled. Pressing it
// replaces the prompt with the first line for the calendar's 2015-03-05, written 05.03.2015, and
// enables printing.
TEST_F(ReportWindowTest, OpensWithCaptionAndHintAndProducesTheFirstLineForTheCalendarDate) {
  farm.Definitions({kAge, kUnknownAlgorithm});
  OpenReport(kUnknownAlgorithm, QDate(2015, 3, 5), [](qx::ShownWindow& w) {
    EXPECT_EQ(w.window()->windowTitle(), U("ОТЧЕТ \"Пятый отчет - № !5\""));
    EXPECT_THAT(ListLines(w.window()), ElementsAre("Для формирования отчета нажмите \"ОТЧЕТ\""));
    EXPECT_FALSE(w.Find("BitBtnRtf")->isEnabled());
    EXPECT_TRUE(w.Find("Button1")->isEnabled());
    w.Click("Button1");
    EXPECT_THAT(ListLines(w.window()), ElementsAre("Отчет сформирован на 05.03.2015"));
    EXPECT_TRUE(w.Find("BitBtnRtf")->isEnabled());
    w.Close();
  });
}

TEST_F(ReportWindowTest, TheAgeReportAsksForWhomAndAnswersAgainOnTheNextPress) {
  farm.Definitions({kAge, kUnknownAlgorithm});
  farm.Rabbits({{"1", "4", "Буян", "1", "01.01.2015", "", {}, {}},
                {"2", "4", "Кроха", "0", "01.02.2015", "", {}, {}}});
  // Each press of "Отчет" asks one yes/no question whose answer chooses the young or the adults.
  // The answer is queued before the click because the question is answered within it.
  const auto question = [this](int answer) {
    messages.Expect(answer)
        .Kind(qx::MessageKind::YesNo)
        .Caption(Cp("Вопрос!"))
        .Text(Cp("Отчет формировать для"))
        .Buttons({Cp("Молодняка"), Cp("Взрослых")});
  };
  OpenReport(kAge, QDate(2015, 3, 5), [&](qx::ShownWindow& w) {
    question(qx::kAnswerCancel);  // the question closed: the adults
    w.Click("Button1");
    EXPECT_THAT(ListLines(w.window()),
                ElementsAre("Отчет сформирован на 05.03.2015", "--------------", "Клетка -- 4",
                            "Кличка -- Буян(М)", "2мес.4дн."));
    // "Отчет" waits for the window to become active again.
    EXPECT_FALSE(w.Find("Button1")->isEnabled());
    // Calling FormActivate directly stands in for the window becoming active again, which enables
    // "Отчет" for the second press.
    otch->FormActivate();
    question(qx::kAnswerYes);
    w.Click("Button1");
    EXPECT_THAT(ListLines(w.window()),
                ElementsAre("Отчет сформирован на 05.03.2015", "--------------", "Клетка -- 4",
                            "Кличка -- Кроха(?\?\?)", "1мес.4дн."));
    w.Close();
  });
}

// The same window object is reused, checked by pointer. Opening it again resets the caption for
// the new definition, restores the prompt line and disables printing, even though the previous
// report was produced.
TEST_F(ReportWindowTest, IsReusedAndOpensAfreshForTheNextReport) {
  farm.Definitions({kAge, kUnknownAlgorithm});
  QWidget* first = nullptr;
  OpenReport(kUnknownAlgorithm, QDate(2015, 3, 5), [&first](qx::ShownWindow& w) {
    first = w.window();
    w.Click("Button1");
    w.Close();
  });
  OpenReport(kAge, QDate(2016, 1, 2), [&first](qx::ShownWindow& w) {
    EXPECT_EQ(w.window(), first);
    EXPECT_EQ(w.window()->windowTitle(), U("ОТЧЕТ \"Возраст кроликов - № !6\""));
    EXPECT_THAT(ListLines(w.window()), ElementsAre("Для формирования отчета нажмите \"ОТЧЕТ\""));
    EXPECT_FALSE(w.Find("BitBtnRtf")->isEnabled());
    w.Close();
  });
}

// A 100000-byte file already sits where the document goes, so a writer that did not replace it
// would leave that tail after the epilog. The document must start with the first prolog fragment
// plus CRLF, contain the caption and the first line as paragraphs in CP1251, and be opened exactly
// once through the recorder.
TEST_F(ReportWindowTest, PrintingWritesTheDocumentIntoTheDataFolderAndOpensIt) {
  farm.Definitions({kUnknownAlgorithm});
  ReportDesktopRecorder desktop;
  const std::string document = farm.Data() + kReportDocument;
  qx::WriteFileBytes(document, std::string(100000, 'x'));  // a longer document printed before
  OpenReport(kUnknownAlgorithm, QDate(2015, 3, 5), [](qx::ShownWindow& w) {
    w.Click("Button1");
    w.Click("BitBtnRtf");
    EXPECT_TRUE(w.Find("BitBtnRtf")->isEnabled());
    w.Close();
  });
  const std::string bytes = qx::FileBytes(document);
  const std::string body = Cp("ОТЧЕТ \"Пятый отчет - № !5\"\r\n\\par\r\n"
                              "Отчет сформирован на 05.03.2015\r\n\\par\r\n");
  EXPECT_TRUE(bytes.starts_with(std::string(RtfProlog().front()) + "\r\n"));
  EXPECT_NE(bytes.find(body), std::string::npos);
  // Nothing of the longer document printed before is left after the epilog.
  EXPECT_TRUE(bytes.ends_with("\\noproof \\par }}\r\n"));
  ASSERT_EQ(desktop.opened.size(), 1u);
  EXPECT_EQ(desktop.opened.front().toLocalFile(), qx::ToQString(document));
}

// PathData is moved to a missing folder after the report is produced, so writing otch.rtf fails. A
// single Cancel-kind message names the full path, the print button is enabled again, and nothing
// is opened.
TEST_F(ReportWindowTest, ADocumentThatCannotBeWrittenIsToldAndTheButtonComesBack) {
  farm.Definitions({kUnknownAlgorithm});
  ReportDesktopRecorder desktop;
  OpenReport(kUnknownAlgorithm, QDate(2015, 3, 5), [this](qx::ShownWindow& w) {
    w.Click("Button1");
    // The data folder is gone by the time the report is printed.
    Paths().PathData = farm.Data() + "gone/";
    messages.Expect(qx::kAnswerCancel)
        .Kind(qx::MessageKind::Cancel)
        .Caption(Cp("Внимание!"))
        .Text(Cp("\rОшибка создания файла:\r") + farm.Data() + "gone/otch.rtf\r")
        .Buttons({Cp("Отмена")});
    w.Click("BitBtnRtf");
    EXPECT_EQ(messages.pending(), 0u);
    EXPECT_TRUE(w.Find("BitBtnRtf")->isEnabled());
    w.Close();
  });
  EXPECT_THAT(desktop.opened, IsEmpty());
}

TEST_F(ReportWindowTest, TheListsContextMenuSavesTheProducedLinesAsCsv) {
  farm.Definitions({kUnknownAlgorithm});
  // An empty answer from the chooser stands for a cancelled dialog.
  std::string answer;
  std::vector<std::string> suggested;
  qx::ScopedSaveFileChooser chooser(
      [&](const std::string&, const std::string& offered, const std::string& kind) {
        EXPECT_EQ(kind, "CSV (*.csv)");
        suggested.push_back(offered);
        return answer;
      });
  OpenReport(kUnknownAlgorithm, QDate(2015, 3, 5), [&](qx::ShownWindow& w) {
    // The menu is reached as an action of the list, disabled until a report exists. The first
    // trigger is cancelled: the offered name is the data folder plus kReportCsv and nothing is
    // written. The second writes a UTF-8 byte-order mark followed by each line ending in CRLF. The
    // third, to a missing folder, reports the same error message as printing does.
    EXPECT_EQ(otch->ListBox1->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(otch->ListBox1->actions().contains(otch->MenuCsv));
    EXPECT_EQ(otch->MenuCsv->text(), U("Сохранить как CSV..."));
    EXPECT_FALSE(otch->MenuCsv->isEnabled()) << "nothing produced yet";
    w.Click("Button1");
    ASSERT_TRUE(otch->MenuCsv->isEnabled());

    otch->MenuCsv->trigger();  // cancelled
    EXPECT_THAT(suggested, ElementsAre(farm.Data() + kReportCsv));
    EXPECT_FALSE(std::filesystem::exists(farm.Data() + kReportCsv));

    answer = farm.Data() + "report.csv";
    otch->MenuCsv->trigger();
    EXPECT_EQ(qx::FileBytes(answer), "\xEF\xBB\xBF"
                                     "Отчет сформирован на 05.03.2015\r\n");

    answer = farm.Data() + "gone/report.csv";
    messages.Expect(qx::kAnswerCancel)
        .Kind(qx::MessageKind::Cancel)
        .Caption(Cp("Внимание!"))
        .Text(Cp("\rОшибка создания файла:\r") + answer + "\r")
        .Buttons({Cp("Отмена")});
    otch->MenuCsv->trigger();
    EXPECT_EQ(messages.pending(), 0u);
    w.Close();
  });
}

}  // namespace
}  // namespace rabbit
