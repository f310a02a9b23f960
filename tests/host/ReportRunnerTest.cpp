// The headless report runner, run as a script would run it: its lines equal the report window's
// list for the same farm, date and answer, its document equals the one "&Печать" writes, and its
// exit status tells what went wrong.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <filesystem>

#include "RabbitPaths.h"
#include "TForm1.h"
#include "TFormOtch.h"
#include "host/ReportDesktopRecorder.h"
#include "host/ReportFarm.h"
#include "report/RtfWriter.h"
#include "services/CsvText.h"
#include "schema/CardFiles.h"
#include "storage/QXBase.h"
#include "support/ScriptedMessages.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"
#include "ui/SaveFileChooser.h"

namespace rabbit {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Negative statuses stand apart from real exit codes. kCrashed remains when the run ends without a
// normal exit, and kTimedOut is set when waitForFinished returns false.
struct RunResult {
  static constexpr int kCrashed = -1;
  static constexpr int kTimedOut = -2;
  int status = kCrashed;
  std::string out;  // UTF-8
  std::string err;
};

// Runs the program (the built one unless another copy is named) with its standard input empty.
RunResult RunReport(const std::vector<std::string>& args, const QString& program = RABBIT_REPORT_PATH) {
  QStringList arguments;
  for (const std::string& arg : args) arguments << QString::fromStdString(arg);
  QProcess process;
  process.start(program, arguments);
  // Closing standard input at once gives the program end-of-file, so a read from it cannot stall
  // until the time limit.
  process.closeWriteChannel();
  RunResult result;
  // A 20-second limit. On expiry the process is killed and waited for again before its output is
  // read.
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
    result.status = RunResult::kTimedOut;
  } else if (process.exitStatus() == QProcess::NormalExit) {
    result.status = process.exitCode();
  }
  // Read only after the process has ended, so these hold everything it wrote. The bytes are copied
  // unconverted.
  result.out = process.readAllStandardOutput().toStdString();
  result.err = process.readAllStandardError().toStdString();
  return result;
}

// Lines as printed: each ended by a line feed.
std::string Printed(const std::vector<std::string>& lines) {
  std::string text;
  // For example, {"a", "b"} gives "a\nb\n", and an empty list gives "".
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderContents(const std::string& folder) {
  // Only the folder's top level is listed. The sorted map lets two snapshots be compared with ==.
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    contents[entry.path().filename().string()] = qx::FileBytes(entry.path().string());
  }
  return contents;
}

// Aggregate order: code, name, algorithm, birthDays, vaccinationDays, rules, exclusions. kWeaning
// has rules "!0" at 45 and "!2" at 10 days and excludes "!1".
const FarmDefinition kAge{"!6", "Возраст кроликов", "T", "", "", {}, {}};
const FarmDefinition kControl{"!7", "Контрольная случка", "T", "", "", {}, {}};
const FarmDefinition kPairs{"!8", "Пары для случки", "T", "", "", {}, {}};
const FarmDefinition kWeaning{"12", "Отсадка через 45 дней", "F", "30,60", "10",
                              {{"!0", "45"}, {"!2", "10"}}, {"!1"}};

// A farm with something for every report: cages, bucks, does with matings, control matings and
// litters, kits, pedigrees, a brace and a backslash in a nickname.
void FillFarm(ReportFarm& farm) {
  farm.Cages({{"1", "Самцовая"}, {"2", "Маточная {2}"}, {"3", "Молодняк"}});
  // Order per rabbit: code, cage, nickname, sex, birth, pedigree, events (date, code, partner),
  // vaccination dates. Rabbit 2015002 names cage "9", which no cage card has.
  farm.Rabbits({
      {"10", "1", "Буян", "1", "12.04.2013", "1(2&3)&4", {}, {"01.02.2015"}},
      {"11", "1", "Смелый\\Второй", "1", "03.05.2014", "5&6(7&8)", {}, {}},
      {"20", "2", "Белка", "2", "10.06.2013", "9&4",
       {{"01.02.2015", "!2", "10"}, {"01.02.2015", "!9", ""}, {"03.03.2015", "!0", ""}},
       {"15.01.2015", "20.02.2015"}},
      {"21", "2", "Роза", "2", "11.07.2014", "",
       {{"20.02.2015", "!2", "11"}, {"20.02.2015", "!9", ""}}, {}},
      {"2015001", "3", "Кроха", "0", "03.03.2015", "20(9&4)&10(1(2&3)&4)", {}, {}},
      {"2015002", "9", "Малыш", "0", "03.03.2015", "", {{"01.04.2015", "!1", ""}}, {}},
  });
  // Written last so that RefillReportList in the constructor lists all four definitions.
  farm.Definitions({kAge, kControl, kPairs, kWeaning});
}

// The main window and the report window over the farm, as in the program.
class ReportRunnerTest : public ::testing::Test {
 protected:
  // PathData must point at the farm before TForm1 is built, and the farm must be filled before the
  // report list is refilled. OpenReport wires the main window's request to the report window.
  ReportRunnerTest() {
    qx::EnsureApplication();
    Paths().PathData = farm.Data();
    form = std::make_unique<TForm1>();
    otch = std::make_unique<TFormOtch>(form.get());
    form->OpenReport = [this](const std::string& line, const QDate& date) {
      otch->Open(line, date);
    };
    FillFarm(farm);
    form->RefillReportList();
  }
  ~ReportRunnerTest() override {
    // The report window goes first, while the form and the farm's folder still exist; the saved
    // paths are restored afterwards.
    otch.reset();
    Paths() = saved;
  }

  // The report window's list after "Отчет" (the question answered with `answer`), and the
  // document "&Печать" wrote.
  std::pair<std::vector<std::string>, std::string> FromWindow(const FarmDefinition& definition,
                                                             const QDate& date, int answer) {
    // value(0) gives null when no item matches, which leaves no current item.
    const QString line = qx::ToQString(ReportListLine(Cp(definition.name), Cp(definition.code)));
    form->ListBoxOtch->setCurrentItem(form->ListBoxOtch->findItems(line, Qt::MatchExactly).value(0));
    form->MonthCalendar1->setSelectedDate(date);
    // Every yes/no question the window asks during this run gets the same button.
    messages.AnswerAll(qx::MessageKind::YesNo, answer);
    std::vector<std::string> lines;
    // Runs when the report window is shown: Button1 produces the list and BitBtnRtf writes the
    // document. The rows are read after both clicks, and then the window is closed.
    script.OnShow("FormOtch", [&lines](qx::ShownWindow& w) {
      w.Click("Button1");
      w.Click("BitBtnRtf");
      const QAbstractItemModel* model = w.window()->findChild<QListView*>("ListBox1")->model();
      for (int row = 0; row < model->rowCount(); ++row) {
        lines.push_back(model->index(row, 0).data().toString().toStdString());
      }
      w.Close();
    });
    // Opens the report window through OpenReport. A pending count of zero shows that the OnShow
    // handler actually ran.
    form->BitBtn3->click();
    EXPECT_EQ(script.pending(), 0u);
    // The window writes its document into the data folder under kReportDocument, so it is read
    // from there.
    return {lines, qx::FileBytes(farm.Data() + kReportDocument)};
  }

  const RabbitPaths saved = Paths();
  ReportFarm farm;
  qx::TempDir elsewhere;
  qx::ScriptedMessages messages;
  qx::ScopedMessageHandler install{messages};
  qx::WindowScript script;
  ReportDesktopRecorder desktop;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TFormOtch> otch;
};

TEST_F(ReportRunnerTest, PrintsTheWindowsListAndWritesTheSameDocument) {
  // answer and button must agree for each case: "left" goes with kAnswerYes and "right" with
  // kAnswerNo.
  struct Case {
    const char* name;
    const FarmDefinition& definition;
    const char* answer;  // as the runner's option
    int button;          // as the window's question answers
  };
  for (const Case& c : std::vector<Case>{
           {"reminders", kWeaning, "right", qx::kAnswerNo},
           {"ages of the young", kAge, "left", qx::kAnswerYes},
           {"ages of the adults", kAge, "right", qx::kAnswerNo},
           {"control matings", kControl, "right", qx::kAnswerNo},
           {"pairs for the males", kPairs, "left", qx::kAnswerYes},
           {"pairs for the females", kPairs, "right", qx::kAnswerNo},
       }) {
    SCOPED_TRACE(c.name);
    const auto [lines, document] = FromWindow(c.definition, QDate(2015, 3, 5), c.button);
    // More than one line, so the comparisons cover report rows and not only a single line.
    ASSERT_GT(lines.size(), 1u);
    // The runner's document goes outside the data folder, to the same path in every case, so each
    // case overwrites it.
    const std::string rtf = elsewhere.File("report.rtf");
    // The date 05.03.2015 is the same day as QDate(2015, 3, 5) given to the window.
    const RunResult run = RunReport({"--data", farm.Data(), "--answer", c.answer, "--rtf", rtf,
                               c.definition.code, "05.03.2015"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The runner prints exactly the window's rows, each ended by a line feed.
    EXPECT_EQ(run.out, Printed(lines));
    EXPECT_EQ(qx::FileBytes(rtf), document);
  }
  // Closing the question is the right-hand answer, the runner's default.
  const auto [lines, document] = FromWindow(kPairs, QDate(2015, 3, 5), qx::kAnswerCancel);
  // With no --answer, the runner's output must match the window's when its question was cancelled.
  EXPECT_EQ(RunReport({"--data", farm.Data(), "!8", "05.03.2015"}).out, Printed(lines));
}

TEST_F(ReportRunnerTest, ExitStatusTellsWhatWentWrong) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;  // a part of the one line on standard error
  };
  const std::string data = farm.Data();
  // Status 1 marks a failure with well-formed arguments; status 2 marks a malformed command line.
  for (const Case& c : std::vector<Case>{
           {"no such report", {"--data", data, "!5", "05.03.2015"}, 1, "no report with the code !5"},
           {"no data folder", {"--data", data + "none", "!6", "05.03.2015"}, 1, "no data folder"},
           {"no such day", {"--data", data, "!6", "31.02.2015"}, 1, "not a date"},
           {"a date without leading zeros", {"--data", data, "!6", "5.3.2015"}, 1, "not a date"},
           {"another separator", {"--data", data, "!6", "05/03/2015"}, 1, "not a date"},
           {"a bad answer", {"--data", data, "--answer", "middle", "!6", "05.03.2015"}, 1,
            "--answer takes left or right"},
           {"a document that cannot be written",
            {"--data", data, "--rtf", data + "none/x.rtf", "!6", "05.03.2015"}, 1,
            "could not be written"},
           {"a CSV file that cannot be written",
            {"--data", data, "--csv", data + "none/x.csv", "!6", "05.03.2015"}, 1,
            "could not be written"},
           {"an unknown option", {"--data", data, "--bogus", "!6", "05.03.2015"}, 2,
            "unknown option --bogus"},
           {"an option without its value", {"!6", "05.03.2015", "--data"}, 2, "needs a value"},
           {"no date", {"--data", data, "!6"}, 2, "a report code and a date are needed"},
           {"one operand too many", {"--data", data, "!6", "05.03.2015", "x"}, 2,
            "a report code and a date are needed"},
       }) {
    SCOPED_TRACE(c.name);
    const RunResult run = RunReport(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(run.err.starts_with("rabbit-report: ")) << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.message));
    // The error is exactly one line, starting with the program's prefix.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // Only a file that cannot be written comes after the lines are printed.
    EXPECT_EQ(run.out.empty(), !std::string(c.name).ends_with("cannot be written"));
  }
  // --help succeeds and prints usage on standard output.
  const RunResult help = RunReport({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("usage: rabbit-report"));
}

TEST_F(ReportRunnerTest, TheCsvFileHoldsTheLinesAsTheWindowSavesThem) {
  // The window's CSV, saved where a chooser in the dialog's place answers.
  const std::string fromWindow = elsewhere.File("window.csv");
  // The chooser ignores its three arguments and always answers window.csv, so the window's save
  // lands there without a dialog.
  qx::ScopedSaveFileChooser chooser(
      [&fromWindow](const std::string&, const std::string&, const std::string&) {
        return fromWindow;
      });
  const QString line = qx::ToQString(ReportListLine(Cp(kWeaning.name), Cp(kWeaning.code)));
  form->ListBoxOtch->setCurrentItem(form->ListBoxOtch->findItems(line, Qt::MatchExactly).value(0));
  form->MonthCalendar1->setSelectedDate(QDate(2015, 3, 5));
  std::vector<std::string> lines;
  script.OnShow("FormOtch", [&lines](qx::ShownWindow& w) {
    w.Click("Button1");
    // Triggered after Button1, so the saved CSV holds the produced lines.
    w.window()->findChild<QAction*>("MenuCsv")->trigger();
    const QAbstractItemModel* model = w.window()->findChild<QListView*>("ListBox1")->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      lines.push_back(qx::FromQString(model->index(row, 0).data().toString()));
    }
    w.Close();
  });
  form->BitBtn3->click();
  ASSERT_EQ(script.pending(), 0u);
  // More than two lines, so the CSV covers rows past its first.
  ASSERT_GT(lines.size(), 2u);

  const std::string csv = elsewhere.File("report.csv");
  // "12" is kWeaning's code.
  const RunResult run = RunReport({"--data", farm.Data(), "--csv", csv, "12", "05.03.2015"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<qx::CsvRow> rows;
  // Each window line becomes a row of one cell; the runner's file must equal CsvDocument of those
  // rows byte for byte.
  for (const std::string& text : lines) rows.push_back({text});
  EXPECT_EQ(qx::FileBytes(csv), qx::CsvDocument(rows));
  EXPECT_EQ(qx::FileBytes(fromWindow), qx::FileBytes(csv));
  // The Windows-1251 lines come out as UTF-8 behind the byte-order mark, one a row.
  EXPECT_TRUE(qx::FileBytes(csv).starts_with("\xEF\xBB\xBF"
                                             "Отчет сформирован на 05.03.2015\r\n"));
}

TEST_F(ReportRunnerTest, WritesNothingIntoTheDataFolder) {
  // Snapshot taken after the farm is filled. The four runs write their documents elsewhere, and
  // the second snapshot must show no file added, removed or changed.
  const auto before = FolderContents(farm.Data());
  for (const char* code : {"!6", "!7", "!8", "12"}) {
    EXPECT_EQ(RunReport({"--data", farm.Data(), "--rtf", elsewhere.File("r.rtf"), code, "05.03.2015"})
                  .status,
              0);
  }
  EXPECT_EQ(FolderContents(farm.Data()), before);
}

TEST_F(ReportRunnerTest, AFileHeldByAnotherProgramFailsTheRunWithoutWaiting) {
  // Holding the rabbit file open through TQXBase must make the runner fail with status 1 after
  // printing only the header line, rather than wait.
  qx::TQXBase held;
  held.SetFileName(farm.Data() + qx::schema::kRabbitFile.FileName());
  ASSERT_TRUE(held.BaseOpen());
  const RunResult run = RunReport({"--data", farm.Data(), "!6", "05.03.2015"});
  held.BaseClose();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Отчет сформирован на 05.03.2015\n");
  EXPECT_THAT(run.err, HasSubstr("rabbit-report: a card file could not be read"));
}

TEST_F(ReportRunnerTest, WithoutADataFolderItTakesTheOneOfTheProgramBesideIt) {
  // A stage tree of its own: <tree>/Rabbit/rabbit-report and <tree>/Rabbit/Data/.
  const std::string rabbit = elsewhere.File("Rabbit/");
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(rabbit + "Data")));
  const QString program = QString::fromStdString(rabbit + "rabbit-report");
  ASSERT_TRUE(QFile::copy(RABBIT_REPORT_PATH, program));
  // The copied Data folder gets every file of the farm's data folder, byte for byte.
  for (const auto& [name, bytes] : FolderContents(farm.Data())) {
    qx::WriteFileBytes(rabbit + "Data/" + name, bytes);
  }
  // No --data option is given, so the copied program must find Rabbit/Data beside itself.
  const RunResult run = RunReport({"!7", "05.03.2015"}, program);
  EXPECT_EQ(run.status, 0) << run.err;
  // Its output must equal a run given the farm's data folder explicitly.
  EXPECT_EQ(run.out, RunReport({"--data", farm.Data(), "!7", "05.03.2015"}).out);
  EXPECT_THAT(run.out, HasSubstr("Контрольная случка"));
}

}  // namespace
}  // namespace rabbit
