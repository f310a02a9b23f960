/*
 * Tests the program's start-up. ResolveFolders turns the command-line options, the executable's
 * path and the working folder into every folder in RabbitPaths and creates the tree those folders
 * need. StartUp::Run then resolves the folders, starts the log, shows the title window and calls
 * the fill callback, in that order. Asking for help, a folder that cannot be created or a program
 * folder that cannot be entered ends the start-up before the fill. The fixture fixes the clock at
 * 2024-03-09 12:00 so the log file name and its time stamps are predictable, and it resets the
 * global Paths before and after each test.
 */
#include "StartUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "TFormTitul.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "services/QXLog.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support/WrappingFileSystem.h"
#include "support_ui/WindowScript.h"
#include "ui/QtText.h"

namespace rabbit {
namespace {

using namespace qx::literals;
namespace fs = std::filesystem;
using Folder = std::string RabbitPaths::*;

// Every test starts the program from <temp>/X/Rabbit/Rabbit with <temp>/W/ as the current
// folder, leaves the log off, the clock real and the global folders empty.
class StartUpTest : public ::testing::Test {
 protected:
  // The executable's own folder and the working folder exist before each test. Any other folder
  // that appears was made by the code under test, which is what Tree checks.
  StartUpTest() {
    fs::create_directories(dir.Path() + "X/Rabbit");
    fs::create_directories(dir.Path() + "W");
    qx::SetClockForTests([] { return qx::LocalDateTime{2024, 3, 9, 12, 0, 0, 0}; });
    Paths() = RabbitPaths{};
  }
  // The log is switched off until its enable count reaches zero, since a test may leave it enabled
  // more than once. Then the real clock and empty paths come back.
  ~StartUpTest() override {
    while (qx::LogEnableCount() > 0) qx::LogOff();
    qx::SetClockForTests({});
    Paths() = RabbitPaths{};
  }

  std::string Exe() const { return dir.Path() + "X/Rabbit/Rabbit"; }
  std::string Work() const { return dir.Path() + "W/"; }

  // "@" in an argument stands for the temporary folder (without its last '/').
  std::vector<std::string> Arguments(const std::vector<std::string>& raw) const {
    // Only the first "@" in each argument is replaced. For example "/b:@/Farm" becomes
    // "<temp>/Farm", because the temp path's trailing '/' is dropped.
    std::vector<std::string> arguments;
    for (std::string argument : raw) {
      if (const auto at = argument.find('@'); at != std::string::npos) {
        argument.replace(at, 1, dir.Path().substr(0, dir.Path().size() - 1));
      }
      arguments.push_back(argument);
    }
    return arguments;
  }

  // Every folder under the temporary one, relative to it and ending with '/'.
  std::set<std::string> Tree() const {
    // Only directories are collected, at every depth, as paths relative to the temp folder with a
    // trailing '/', so files placed by a test never appear.
    std::set<std::string> folders;
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
      if (entry.is_directory()) {
        folders.insert(fs::relative(entry.path(), dir.Path()).string() + "/");
      }
    }
    return folders;
  }

  // Runs the start-up, ending the title window's wait with a key as soon as it shows.
  bool Run(StartUp& startUp, const std::function<void()>& fill) {
    // The script exists only for this run. Pressing space as soon as the title window shows ends
    // its wait, so Run does not block.
    qx::WindowScript script;
    script.OnShow("TFormTitul", [](qx::ShownWindow& window) { window.Key(Qt::Key_Space); });
    return startUp.Run(fill);
  }

  std::string LogLine(const std::string& message) const {
    // Level-0 lines carry "(0)" after the program name, and the fixed clock gives every line the
    // same time stamp.
    return "12:00:00.000 Rabbit: (0) " + message + "\r\n";
  }
  std::string LogFile() const { return qx::FileBytes(Paths().PathLog + "20240309.txt"); }
  std::string StartLines() const {
    // A run starts its log with 30 dashes and then the version line. EndLog adds 30 '='
    // characters.
    return LogLine(std::string(30, '-')) + LogLine("Версия: 2015.11.23"_cp);
  }

  qx::TempDir dir;
  qx::ScriptedMessages messages;
  qx::ScopedMessageHandler install{messages};
};

struct FolderCase {
  std::vector<std::string> arguments;
  // Pointers to members let each expectation name one RabbitPaths field, and a case checks only
  // the fields it lists.
  std::vector<std::pair<Folder, std::string>> expected;  // folder relative to the temp folder
};

TEST_F(StartUpTest, FoldersFollowTheCommandLine) {
  const FolderCase cases[] = {
      {{},
       {{&RabbitPaths::PathWork, "W/"},
        {&RabbitPaths::PathQXBase, "X/"},
        {&RabbitPaths::PathBase, "X/"},
        {&RabbitPaths::PathService, "X/"},
        {&RabbitPaths::PathExt, "X/"},
        {&RabbitPaths::PathApp, "X/Rabbit/"},
        {&RabbitPaths::PathData, "X/Rabbit/Data/"},
        {&RabbitPaths::PathLocal, "X/Rabbit/"},
        {&RabbitPaths::PathBaseSet, "X/Rabbit/Data/"},
        {&RabbitPaths::PathMachSet, "X/Rabbit/Data/"},
        {&RabbitPaths::PathSystem, "X/System/"},
        {&RabbitPaths::PathARus, "X/System/ARus/"},
        {&RabbitPaths::PathSysDll, "X/SysDll/"},
        {&RabbitPaths::Path1st, "X/Rabbit/1st/"},
        {&RabbitPaths::PathLog, "X/Rabbit/Log/"},
        {&RabbitPaths::PathRtf, "X/Rabbit/Rtf/"}}},
      // Lower-case name, absolute path.
      {{"/b:@/Farm"},
       {{&RabbitPaths::PathBase, "Farm/"},
        {&RabbitPaths::PathData, "Farm/Rabbit/Data/"},
        {&RabbitPaths::PathExt, "Farm/"},
        {&RabbitPaths::PathService, "X/"}}},
      // A relative path applies to the option's default base.
      {{"/K:Other"},
       {{&RabbitPaths::PathQXBase, "X/Other/"}, {&RabbitPaths::PathApp, "X/Other/Rabbit/"}}},
      {{"/K"}, {{&RabbitPaths::PathQXBase, "X/"}}},
      {{"/K:"}, {{&RabbitPaths::PathQXBase, "X/"}}},
      {{"/K:**\\Q"}, {{&RabbitPaths::PathQXBase, "W/Q/"}, {&RabbitPaths::PathBase, "W/Q/"}}},
      {{"-E:**\\Local"},
       {{&RabbitPaths::PathExt, "W/Local/"},
        {&RabbitPaths::PathLocal, "W/Local/Rabbit/"},
        {&RabbitPaths::PathLog, "W/Local/Rabbit/Log/"},
        {&RabbitPaths::PathData, "X/Rabbit/Data/"}}},
      {{"/E:*S\\Local"}, {{&RabbitPaths::PathExt, "X/Local/"}}},
      {{"/S:Svc", "/E:*s\\  Local "},
       {{&RabbitPaths::PathService, "X/Svc/"},
        {&RabbitPaths::PathExt, "X/Svc/Local/"},
        {&RabbitPaths::Path1st, "X/Svc/Rabbit/1st/"},
        {&RabbitPaths::PathARus, "X/Svc/System/ARus/"}}},
      // Each option's symbols choose among the folders before it; others take the default.
      {{"/B:Farm", "/E:*K\\L"}, {{&RabbitPaths::PathExt, "X/L/"}}},
      {{"/B:Farm", "/E:*Q\\L"}, {{&RabbitPaths::PathExt, "X/Farm/L/"}}},
      {{"/B:Farm", "/E:*E\\L"}, {{&RabbitPaths::PathExt, "X/Farm/L/"}}},
      {{"/B:Farm", "/S:*B\\Svc"}, {{&RabbitPaths::PathService, "X/Farm/Svc/"}}},
      {{"/B:Farm", "/S:*S\\Svc"}, {{&RabbitPaths::PathService, "X/Svc/"}}},
      {{"/K:Q", "/B:*K\\Farm"}, {{&RabbitPaths::PathBase, "X/Q/Farm/"}}},
      {{"/B:**\\Farm"}, {{&RabbitPaths::PathBase, "W/Farm/"}}},
      {{"/S:**\\"}, {{&RabbitPaths::PathService, "W/"}}},
      {{"/K:*K\\Q"}, {{&RabbitPaths::PathQXBase, "X/Q/"}}},
      // Unknown options and plain arguments change nothing.
      {{"/Z:elsewhere", "file.txt"},
       {{&RabbitPaths::PathQXBase, "X/"}, {&RabbitPaths::PathExt, "X/"}}},
  };
  for (const FolderCase& c : cases) {
    const std::vector<std::string> arguments = Arguments(c.arguments);
    // The last argument labels a failing case. It is the one that differs between otherwise
    // similar cases.
    const std::string label = arguments.empty() ? "(none)" : arguments.back();
    RabbitPaths paths;
    ASSERT_TRUE(ResolveFolders(CommandLine(arguments), Exe(), Work(), paths)) << label;
    for (const auto& [folder, expected] : c.expected) {
      EXPECT_EQ(paths.*folder, dir.Path() + expected) << label;
    }
  }
  // No case asks or tells the user anything.
  EXPECT_TRUE(messages.requests().empty());
}

TEST_F(StartUpTest, LogLevelIsTheLastStep) {
  // The level is the leading integer of the value: "20x" gives 20, "-3" gives -3, and "abc" gives
  // 0. The starting 99 proves the field is always overwritten.
  const std::pair<std::string, int> cases[] = {{"/2L:20x", 20}, {"/2L:-3", -3}, {"/2L:abc", 0}};
  for (const auto& [argument, level] : cases) {
    RabbitPaths paths;
    paths.LogLevel = 99;
    ASSERT_TRUE(ResolveFolders(CommandLine({argument}), Exe(), Work(), paths));
    EXPECT_EQ(paths.LogLevel, level) << argument;
  }
}

TEST_F(StartUpTest, FirstStartCreatesTheWholeTreeWithoutChangingTheCurrentFolder) {
  // Creating the folders must not change the process's current folder. The tree shows which
  // folders follow the bases chosen here: data lies under B, the log and Rtf folders under E, and
  // System and 1st under S. X/SysDll is still made under X.
  const fs::path before = fs::current_path();
  RabbitPaths paths;
  ASSERT_TRUE(
      ResolveFolders(CommandLine(Arguments({"/B:@/B", "/S:@/S", "/E:@/E"})), Exe(), Work(), paths));
  EXPECT_EQ(fs::current_path(), before);
  const std::set<std::string> expected = {"W/",
                                          "X/",
                                          "X/Rabbit/",
                                          "X/SysDll/",
                                          "B/",
                                          "B/Rabbit/",
                                          "B/Rabbit/Data/",
                                          "E/",
                                          "E/Rabbit/",
                                          "E/Rabbit/Data/",
                                          "E/Rabbit/Log/",
                                          "E/Rabbit/Rtf/",
                                          "S/",
                                          "S/System/",
                                          "S/System/ARus/",
                                          "S/Rabbit/",
                                          "S/Rabbit/1st/"};
  EXPECT_EQ(Tree(), expected);
  EXPECT_TRUE(messages.requests().empty());
}

// The log's lines at level 0 (the start and end lines); level 20 adds the loader's traces of
// the modules that prepare their files, which depend on what the stage tree holds.
std::string LevelZeroLines(const std::string& log) {
  // Lines are kept whole with their newline; a last line without a newline is kept too. This
  // filters out the level-20 loader traces, whose content depends on the stage tree.
  std::string lines;
  for (std::size_t at = 0; at < log.size();) {
    const std::size_t end = log.find('\n', at);
    const std::string line =
        log.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    if (line.find("Rabbit: (0) ") != std::string::npos) lines += line;
    at = end == std::string::npos ? log.size() : end + 1;
  }
  return lines;
}

TEST_F(StartUpTest, StartUpStartsTheLogAndFillsTheMainWindow) {
  // With "/2L:20" the log accepts levels up to 20 and no higher. The fill runs once, after the
  // data folder is set. The title window then stays visible with its wait timer stopped by the key
  // and its close timer running.
  StartUp startUp(Arguments({"/2L:20"}), Exe(), Work());
  int fills = 0;
  ASSERT_TRUE(Run(startUp, [&] {
    ++fills;
    // The folders and the log are ready before the main window is filled.
    EXPECT_EQ(Paths().PathData, dir.Path() + "X/Rabbit/Data/");
    EXPECT_TRUE(qx::LogActive(20));
    EXPECT_FALSE(qx::LogActive(21));
  }));
  EXPECT_EQ(fills, 1);
  EXPECT_FALSE(startUp.Closing());
  EXPECT_EQ(LevelZeroLines(LogFile()), StartLines());

  TFormTitul* titul = startUp.Titul();
  ASSERT_NE(titul, nullptr);
  EXPECT_TRUE(titul->isVisible());
  EXPECT_EQ(titul->LabelVersion->text(), qx::ToQString(" Версия 2015.11.23 "_cp));
  EXPECT_FALSE(titul->TimerWait->isActive());
  EXPECT_TRUE(titul->TimerClose->isActive());

  // EndLog writes the closing line and switches the log fully off.
  StartUp::EndLog();
  EXPECT_EQ(qx::LogEnableCount(), 0);
  EXPECT_EQ(LevelZeroLines(LogFile()), StartLines() + LogLine(std::string(30, '=')));
}

TEST_F(StartUpTest, HelpEndsTheStartUpAndOptionsAroundItHaveNoEffect) {
  // Options before and after "-?" are both present to show that neither takes effect. Only the
  // fixture's folders exist afterwards, PathData stays empty and the log never starts. The help is
  // shown once as an information message, and the title window still closes on its own timer.
  StartUp startUp(Arguments({"/K:**\\Before", "/2L:5", "-?", "/B:@/After"}), Exe(), Work());
  int fills = 0;
  EXPECT_FALSE(Run(startUp, [&] { ++fills; }));
  EXPECT_TRUE(startUp.Closing());
  EXPECT_EQ(fills, 0);
  ASSERT_EQ(messages.infos().size(), 1u);
  EXPECT_EQ(messages.infos()[0].caption, "Сообщение"_cp);
  EXPECT_EQ(messages.infos()[0].closeText, "Закрыть"_cp);
  EXPECT_EQ(messages.infos()[0].lines, HelpLines());
  EXPECT_EQ(Tree(), (std::set<std::string>{"W/", "X/", "X/Rabbit/"}));
  EXPECT_EQ(Paths().PathData, "");
  EXPECT_EQ(qx::LogEnableCount(), 0);
  EXPECT_TRUE(startUp.Titul()->TimerClose->isActive());
}

TEST_F(StartUpTest, FolderThatCannotBeCreatedEndsTheStartUpSilently) {
  // A file where the shared-libraries folder belongs.
  qx::WriteFileBytes(dir.File("X/SysDll"), "x");
  StartUp startUp(Arguments({"/2L:5"}), Exe(), Work());
  int fills = 0;
  EXPECT_FALSE(Run(startUp, [&] { ++fills; }));
  EXPECT_TRUE(startUp.Closing());
  EXPECT_EQ(fills, 0);
  EXPECT_TRUE(messages.requests().empty());
  // The folders before it were made, none after it.
  EXPECT_EQ(Tree(), (std::set<std::string>{"W/", "X/", "X/Rabbit/", "X/Rabbit/Data/", "X/System/",
                                           "X/System/ARus/"}));
  EXPECT_EQ(Paths().LogLevel, 0);
  EXPECT_EQ(qx::LogEnableCount(), 0);
}

TEST_F(StartUpTest, ProgramFolderThatCannotBeEnteredAsksAndCancelEndsTheStartUp) {
  // A program folder that cannot be made current brings a retry/abort question naming that folder.
  // Answering abort ends the start-up before anything is created or filled.
  messages.Expect(qx::kAnswerAbort)
      .Kind(qx::MessageKind::RetryAbort)
      .Caption("QXDir - Сообщение"_cp)
      .TextContains(dir.Path() + "Gone/Rabbit/")
      .TextContains("не может стать текущей!"_cp);
  StartUp startUp({}, dir.Path() + "Gone/Rabbit/Rabbit", Work());
  int fills = 0;
  EXPECT_FALSE(Run(startUp, [&] { ++fills; }));
  EXPECT_TRUE(startUp.Closing());
  EXPECT_EQ(fills, 0);
  EXPECT_EQ(Tree(), (std::set<std::string>{"W/", "X/", "X/Rabbit/"}));
}

// Refuses every rename, as a file held by another program would.
class RefusingRename : public qx::WrappingFileSystem {
 public:
  bool Rename(const std::string&, const std::string&) override { return false; }
};

TEST_F(StartUpTest, LegacyRabbitFileIsRenamedOnlyWhenTheNewNameIsFree) {
  struct Case {
    const char* label;
    std::optional<std::string> rabbitBefore;  // content of the rabbit file, if present
    std::optional<std::string> rabitBefore;   // content of the legacy rabbit file, if present
    bool refuseRename;
    std::optional<std::string> rabbitAfter;
    std::optional<std::string> rabitAfter;
    const char* logTail;  // what follows the quoted names in the log line; none: no line
  };
  // The legacy file is renamed only when it exists and the new name is free. Each attempt leaves
  // one log line ending in " переименован" or " НЕ переименован". When both files exist, or
  // neither does, nothing is touched and nothing is logged.
  const Case cases[] = {
      {"legacy only", std::nullopt, "old", false, "old", std::nullopt, " переименован"_cp},
      {"both present", "new", "old", false, "new", "old", nullptr},
      {"rename refused", std::nullopt, "old", true, std::nullopt, "old", " НЕ переименован"_cp},
      {"neither", std::nullopt, std::nullopt, false, std::nullopt, std::nullopt, nullptr},
  };
  const std::string rabbits = qx::schema::kRabbitFile.FileName();
  const std::string legacy = qx::schema::kLegacyRabbitFile.FileName();
  for (const Case& c : cases) {
    const std::string data = dir.Path() + "X/Rabbit/Data/";
    // The data and log folders are rebuilt for each case, so files and log lines from the previous
    // case cannot count for this one.
    fs::remove_all(data);
    fs::create_directories(data);
    if (c.rabbitBefore) qx::WriteFileBytes(data + rabbits, *c.rabbitBefore);
    if (c.rabitBefore) qx::WriteFileBytes(data + legacy, *c.rabitBefore);
    fs::remove_all(dir.Path() + "X/Rabbit/Log");
    std::optional<RefusingRename> refusing;
    // The refusing file system exists only during Run and is gone before the files are read back.
    if (c.refuseRename) refusing.emplace();

    StartUp startUp({}, Exe(), Work());
    ASSERT_TRUE(Run(startUp, [] {})) << c.label;
    refusing.reset();

    const auto content = [&](const std::string& name) -> std::optional<std::string> {
      if (!fs::exists(data + name)) return std::nullopt;
      return qx::FileBytes(data + name);
    };
    EXPECT_EQ(content(rabbits), c.rabbitAfter) << c.label;
    EXPECT_EQ(content(legacy), c.rabitAfter) << c.label;
    std::string log = StartLines();
    if (c.logTail != nullptr) {
      log += LogLine("\"" + data + "\": \"" + legacy + "\" => \"" + rabbits + "\"" + c.logTail);
    }
    EXPECT_EQ(LogFile(), log) << c.label;
    // Run does not end the log, so it is switched off here before the next case starts a new log
    // file.
    qx::LogOff();
  }
}

TEST(HelpLinesTest, HelpIsTheEightyThreeRawLines) {
  const std::vector<std::string>& lines = HelpLines();
  ASSERT_EQ(lines.size(), 83u);
  const std::set<std::size_t> empty = {2, 4, 16, 28, 44, 61, 63, 65, 69, 73, 78, 81};
  std::size_t characters = 0;
  std::size_t backslashes = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].empty(), empty.count(i + 1) == 1) << "line " << i + 1;
    EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << "line " << i + 1;
    characters += lines[i].size();
    backslashes += std::count(lines[i].begin(), lines[i].end(), '\\');
  }
  // Every character counted once, every backslash single: a slip anywhere changes these.
  EXPECT_EQ(characters, 2976u);
  EXPECT_EQ(backslashes, 26u);
  EXPECT_EQ(lines[0], "ДОПУСТИМЫЕ ПАРАМЕТРЫ:"_cp);
  EXPECT_EQ(lines[2], "\"/?\" - данная подсказка"_cp);
  EXPECT_EQ(lines[8], "     принимается \"<Папка приложения>\"+\"..\\\""_cp);
  EXPECT_EQ(lines[12], "     \"**\\<>\" - принимается \"<Рабочая папка>\""_cp);
  // The bases option is written with a Cyrillic letter, as the user has always read it.
  EXPECT_EQ(lines[16], "\"/В:<Имя папки Баз Данных>\""_cp);
  EXPECT_EQ(lines[30], "     (System), справочник адресов России (System\\ARus),"_cp);
  EXPECT_EQ(lines[61], "\"/2L:<Уровень протоколирования>\""_cp);
  EXPECT_EQ(lines[71], "   Принимается \"<Папка Баз Даных>\"+\"Rabbit\\Data\\\""_cp);
  EXPECT_EQ(lines[78], "\"<Имя папки настроек Базы Данных>\";"_cp);
  EXPECT_EQ(lines[82], "   Принимается \"<Папка Локальная>\"+\"Data\\\""_cp);
}

}  // namespace
}  // namespace rabbit
