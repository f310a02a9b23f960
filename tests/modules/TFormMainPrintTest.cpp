// The printed expenses-and-income list: the file it goes to, what it holds, and who opens it.
#include <gtest/gtest.h>

#include <filesystem>

#include "modules/ListWindowFixture.h"
#include "modules/TQXLedgerRtf.h"
#include "platform/Cp1251.h"
#include "support/NamedPipe.h"
#include "ui/QtText.h"

namespace qx::test {
namespace {

// The name is PrnPath, then "NaUd", then the year mod 100 as two digits, then ".rtf"; e.g. 2005
// gives 05 and 7 gives 07. PrintFileName reads clone when it is called, so changing Year needs no
// new window.
TEST_F(ListWindowTest, FileIsNamedAfterTheLastTwoDigitsOfTheYear) {
  const auto window = MakeWindow(TQXListLayout::Ledger);
  clone.PrnPath = "/prn/";
  for (const auto& [year, name] : {std::pair{2012, "/prn/NaUd12.rtf"},
                                   {2005, "/prn/NaUd05.rtf"},
                                   {7, "/prn/NaUd07.rtf"},
                                   {1999, "/prn/NaUd99.rtf"}}) {
    clone.Year = year;
    EXPECT_EQ(window->PrintFileName(), name);
  }
}

// By default the year is 2012 and the file goes to dir; with no printing program set, the desktop
// opens the file as a local-file URL.
TEST_F(ListWindowTest, EmptyListPrintsTitleHeaderAndNumberingAndGoesToTheDesktop) {
  WriteCards({});
  DesktopRecorder desktop;
  const auto window = MakeWindow(TQXListLayout::Ledger);
  ShowWith(*window, [](TFormMain& w) {
    ASSERT_TRUE(w.ToolButtonServicePrn->isEnabled());
    w.ToolButtonServicePrn->click();
  });
  const std::string file = dir.File("NaUd12.rtf");
  EXPECT_EQ(FileBytes(file), TQXLedgerRtf::Document(2012, {}));
  const std::string rtf = FileBytes(file);
  // Equal counts of '\n' and '\r' mean every line end is CRLF.
  EXPECT_EQ(std::count(rtf.begin(), rtf.end(), '\n'), std::count(rtf.begin(), rtf.end(), '\r'));
  // With no entries, neither section heading is written.
  for (const char* absent : {"Начисления\\cell"_cp, "Удержания\\cell"_cp}) {
    EXPECT_EQ(rtf.find(absent), std::string::npos) << "no section without entries";
  }
  ASSERT_EQ(desktop.opened.size(), 1u);
  EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(ToQString(file)));
}

TEST_F(ListWindowTest, EntriesArePrintedInDisplayOrderFromTheListsCells) {
  WriteCards({{{kFieldCode, "1"}, {kCageName, "7x"}, {kMark, "{d}"}},
              {{kFieldCode, "2"}, {kCageName, "2y"}, {kMark, "Доход"_cp}}});
  DesktopRecorder desktop;
  const auto window = MakeWindow(TQXListLayout::Ledger);
  // The rows are printed in display order ("2y" before "7x"), and each entry takes its first two
  // cells from the list's columns.
  window->View->Reload(false, false, false, false);
  window->MenuServicePrnClick();
  std::vector<TQXLedgerRtf::Entry> entries(2);
  entries[0][0] = "2y";
  entries[0][1] = "Доход"_cp;
  entries[1][0] = "7x";
  entries[1][1] = "{d}";
  EXPECT_EQ(FileBytes(dir.File("NaUd12.rtf")), TQXLedgerRtf::Document(2012, entries));
  EXPECT_EQ(desktop.opened.size(), 1u);
}

TEST_F(ListWindowTest, PrintingProgramGetsTheFileNameAsOneArgument) {
  WriteCards({});
  const std::string folder = dir.File("print out/");
  std::filesystem::create_directory(folder);
  clone.PrnPath = folder;
  clone.PrnApp = dir.File("viewer");
  // The program tells its arguments through a pipe beside it.
  NamedPipe arguments(dir.File("args"));
  // The script writes its argument count and first argument to the pipe; "1|" followed by the
  // whole path proves that a path with a space arrives as one argument, and the desktop is not
  // used.
  WriteFileBytes(clone.PrnApp,
                 "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/args\"\n");
  std::filesystem::permissions(clone.PrnApp, std::filesystem::perms::owner_all);
  DesktopRecorder desktop;
  const auto window = MakeWindow(TQXListLayout::Ledger);
  window->MenuServicePrnClick();
  EXPECT_EQ(arguments.ReadAll(), "1|" + folder + "NaUd12.rtf\n");
  EXPECT_TRUE(desktop.opened.empty());
  EXPECT_EQ(FileBytes(folder + "NaUd12.rtf"), TQXLedgerRtf::Document(2012, {}));
}

TEST_F(ListWindowTest, ProgramThatCannotStartIsNamedWithTheSystemsErrorNumber) {
  DesktopRecorder desktop;
  const auto window = MakeWindow(TQXListLayout::Ledger);
  clone.PrnApp = dir.File("no viewer");
  const std::string file = dir.File("NaUd12.rtf");
  // When the program cannot start, the message shows the command with the file in quotes, followed
  // by the system's error number in parentheses; the document is still written.
  messages.Expect(kAnswerOk)
      .Kind(MessageKind::Ok)
      .Caption("Внимание!"_cp)
      .Text("\rОшибка выполнения команды:\r"_cp + clone.PrnApp + " \"" + file + "\"\r\r(2)\r")
      .Buttons({"OK"});
  window->MenuServicePrnClick();
  EXPECT_EQ(FileBytes(file), TQXLedgerRtf::Document(2012, {})) << "the document stays";

  // Now the program path exists but is not a runnable program, so the number changes; neither
  // failure falls back to the desktop.
  WriteFileBytes(clone.PrnApp, "not a program");
  messages.Expect(kAnswerOk).TextContains("\r\r(13)\r");
  window->MenuServicePrnClick();
  EXPECT_TRUE(desktop.opened.empty());
}

// The name is cut after the last separator or "_" of each 40 characters, or at 40 without one.
TEST_F(ListWindowTest, FileThatCannotBeCreatedIsNamedLineByLine) {
  DesktopRecorder desktop;
  const auto window = MakeWindow(TQXListLayout::Ledger);
  // First case: the first 40 characters end in "abcdefghij", so the cut comes after the last "_"
  // at 30 characters; the next 40 characters are cut after "long/". Second case: 45 a's contain no
  // separator, so the cut comes at 40. Third case: the name fits on one line.
  const struct {
    std::string folder;
    std::string lines;
  } cases[] = {
      {"missing_folder_for_print_test_abcdefghij/sub_folder_that_is_long/",
       "missing_folder_for_print_test_\rabcdefghij/sub_folder_that_is_long/\rNaUd12.rtf"},
      {std::string(45, 'a') + "/", std::string(40, 'a') + "\raaaaa/NaUd12.rtf"},
      {"no-such-folder/", "no-such-folder/NaUd12.rtf"},
  };
  for (const auto& c : cases) {
    clone.PrnPath = c.folder;
    messages.Expect(kAnswerCancel)
        .Kind(MessageKind::Cancel)
        .Caption("Внимание!"_cp)
        .Text("\rОшибка создания файла:\r"_cp + c.lines + "\r")
        .Buttons({"Отмена"_cp});
    window->MenuServicePrnClick();
  }
  EXPECT_TRUE(desktop.opened.empty());
}

}  // namespace
}  // namespace qx::test
