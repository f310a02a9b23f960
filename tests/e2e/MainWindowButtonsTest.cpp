// The main window's catalog and ledger buttons run the real module libraries of the stage tree
// through the real loader: each shows its module's list window, and the ledger's closing
// recomputes the balance.

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <filesystem>
#include <string>
#include <vector>

#include "RabbitPaths.h"
#include "TForm1.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/LedgerCard.h"
#include "storage/QXBase.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"

namespace rabbit {
namespace {

using namespace qx::literals;
namespace fs = std::filesystem;

class MainWindowButtonsTest : public ::testing::Test {
 protected:
  MainWindowButtonsTest() {
    qx::EnsureApplication();
    for (const char* module : {"Lexicary", "Ledgery"}) {
      fs::copy_file(std::string(RABBIT_STAGE_DIR) + module + ".so", dir.Path() + module + ".so");
    }
    fs::create_directories(dir.Path() + "Data/2012");
    fs::create_directories(dir.Path() + "Log");
    saved_ = Paths();
    Paths().PathApp = dir.Path();
    Paths().PathData = dir.Path() + "Data/";
    Paths().PathLog = dir.Path() + "Log/";
  }
  ~MainWindowButtonsTest() override { Paths() = saved_; }

  qx::TempDir dir;
  qx::ScriptedMessages messages;
  qx::ScopedMessageHandler install{messages};
  qx::WindowScript script;

 private:
  RabbitPaths saved_;
};

TEST_F(MainWindowButtonsTest, CatalogAndLedgerButtonsShowTheModulesListWindows) {
  TForm1 form;
  int shown = 0;
  for (const char* button : {"BitBtn4", "BitBtnSPr"}) {
    SCOPED_TRACE(button);
    script.OnShow("TFormMain", [&shown](qx::ShownWindow& window) {
      ++shown;
      window.Click("BitBtnCancel");
    });
    form.findChild<QPushButton*>(button)->click();
    EXPECT_EQ(script.pending(), 0u) << "no list window";
  }
  EXPECT_EQ(shown, 2);
  // The catalogs prepared their files when they first opened them.
  EXPECT_TRUE(fs::exists(dir.Path() + "Data/" + qx::schema::kEventsFile.FileName()));
  EXPECT_TRUE(fs::exists(dir.Path() + "Data/" + qx::schema::kVaccinationsFile.FileName()));

  // While the ledger's list is open, an expense is recorded (the file is free while a window
  // shows); when the list closes, the main window's balance counts it.
  const std::string ledgerFile = dir.Path() + "Data/" + qx::schema::kLedgerFile.FileName();
  script.OnShow("TFormMain", [&](qx::ShownWindow& window) {
    qx::TQXBase base;
    base.SetFileName(ledgerFile);
    ASSERT_TRUE(base.BaseOpen());
    namespace ledger = qx::schema::ledger;
    base.AddField(ledger::kFieldCode, "1");
    base.AddField(ledger::kFieldKind, ledger::kKindExpense);
    base.AddField(ledger::kFieldSum, "150.50");
    base.AddField(ledger::kFieldDate, "01.02.2012");
    EXPECT_TRUE(base.AddCard());
    EXPECT_TRUE(base.BaseClose());
    window.Click("BitBtnCancel");
  });
  form.findChild<QPushButton*>("BitBtnBalans")->click();
  EXPECT_EQ(script.pending(), 0u) << "no ledger list window";
  EXPECT_EQ(qx::FromQString(form.findChild<QLineEdit*>("LabeledEditRs")->text()), "150.50");
}

// Takes the desktop's part in opening files while it lives: the URLs are recorded.
class DesktopRecorder : public QObject {
  Q_OBJECT

 public:
  DesktopRecorder() { QDesktopServices::setUrlHandler("file", this, "Open"); }
  ~DesktopRecorder() override { QDesktopServices::unsetUrlHandler("file"); }
  std::vector<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened.push_back(url); }
};

TEST_F(MainWindowButtonsTest, LedgerPrintsItsListIntoTheProgramsRtfFolder) {
  Paths().PathRtf = dir.Path() + "Rtf/";
  fs::create_directories(Paths().PathRtf);
  DesktopRecorder desktop;
  TForm1 form;
  script.OnShow("TFormMain", [](qx::ShownWindow& window) {
    window.Click("ToolButtonServicePrn");
    window.Click("BitBtnCancel");
  });
  form.findChild<QPushButton*>("BitBtnBalans")->click();
  EXPECT_EQ(script.pending(), 0u) << "no ledger list window";
  ASSERT_EQ(desktop.opened.size(), 1u);
  const fs::path printed(desktop.opened[0].toLocalFile().toStdString());
  EXPECT_EQ(printed.parent_path(), fs::path(dir.Path() + "Rtf"));
  EXPECT_TRUE(fs::exists(printed));
}

}  // namespace
}  // namespace rabbit

#include "MainWindowButtonsTest.moc"
