/*
 * Tests TQXDir and EnsureFolder. TQXDir keeps a folder path absolute with one trailing separator.
 * EnsureFolder turns a base folder into a checked or newly created subfolder and asks the user
 * when it may. The fixture gives each test its own process folder "work" beside "base", plus a
 * plain file "file.txt" that blocks folders from being made. It routes message requests to
 * scripted answers and, at teardown, checks that the process folder did not change. Expected
 * questions are queued with their kind, caption, text and buttons before the call.
 * RepairingMessages can change the disk at the moment a question is asked.
 */
#include "services/QXDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <utility>

#include "platform/Cp1251.h"
#include "platform/Folders.h"
#include "services/QXMsg.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// Question text for a missing folder, built from the same _cp pieces the code must show.
std::string MissingText(const std::string& folder) {
  return "\rПапка (каталог):\r"_cp + folder + "\rне существует.\r"_cp;
}

// Shared tail of both retry texts.
const std::string kAdvice =
    "\rВозможно диск неисправен или отсутсвует.\r\rУстраните неисправность и нажмите "
    "\"Повтор\".\rЕсли ошибка повторяется, нажмите \"Отмена\",\rа затем закройте программу "
    "и запустите заново.\r"_cp;

std::string NotCurrentText(const std::string& folder) {
  return "\rПапка (каталог):\r"_cp + folder + "\rне может стать текущей!"_cp + kAdvice;
}

std::string CreateFailedText(const std::string& folder) {
  return "\rОшибка создания папки (каталога):\r"_cp + folder + kAdvice;
}

// Scripted answers, and a repair of the disk made when the next question comes (as the user
// would do before pressing "Повтор").
class RepairingMessages : public ScriptedMessages {
 public:
  // Disk change to make at the next question; empty when there is none.
  std::function<void()> repair;

  // Takes the pending repair out and runs it before answering, so each repair runs once, at the
  // next question only. A repair may install another repair for the question after it.
  int Ask(const MessageRequest& request) override {
    if (repair) std::exchange(repair, nullptr)();
    return ScriptedMessages::Ask(request);
  }
};

// Each test works from a process folder of its own inside the temporary folder, so a relative
// name resolved against the process's folder instead of the base shows, and checks that no
// call changed the process's folder.
class QXDirTest : public ::testing::Test {
 protected:
  // previous_ is set before the body moves the process into work, so the destructor can move back.
  QXDirTest() : previous_(fs::current_path()) {
    fs::create_directories(dir.Path() + "work");
    fs::create_directories(dir.Path() + "base");
    WriteFileBytes(dir.File("file.txt"), "x");
    fs::current_path(dir.Path() + "work");
  }
  // The destructor body runs before the members are destroyed, so the temporary folder still
  // exists while the process folder is checked and restored.
  ~QXDirTest() override {
    EXPECT_EQ(CurrentFolder(), dir.Path() + "work/");
    fs::current_path(previous_);
  }

  void ExpectCreateQuestion(const std::string& folder, int answer) {
    messages.Expect(answer)
        .Kind(MessageKind::OkCancel)
        .Caption("QXDir - Сообщение"_cp)
        .Text(MissingText(folder))
        .Buttons({"Создать"_cp, "Отмена"_cp});
  }
  void ExpectRetryQuestion(const std::string& text, int answer) {
    messages.Expect(answer)
        .Kind(MessageKind::RetryAbort)
        .Caption("QXDir - Сообщение"_cp)
        .Text(text)
        .Buttons({"Повтор"_cp, "Отмена"_cp});
  }
  // Resolves name against the temporary folder, not the process folder.
  bool IsFolder(const std::string& name) const { return fs::is_directory(dir.Path() + name); }

  TempDir dir;
  RepairingMessages messages;
  // Declared after messages, so it is built after messages and removed before it.
  ScopedMessageHandler install{messages};

 private:
  fs::path previous_;
};

// A new TQXDir starts at the process folder, with its trailing separator, quiet and with no error.
TEST_F(QXDirTest, FreshObjectStandsInTheProcesssFolderQuietly) {
  TQXDir folder;
  EXPECT_EQ(folder.Path(), dir.Path() + "work/");
  EXPECT_TRUE(folder.Quiet());
  EXPECT_EQ(folder.LastError(), 0);
}

// Relative names resolve against the process folder, "." and ".." are applied, and repeated
// separators collapse. ".." stops at the root, and at the share of a name that begins with a
// double separator, which is kept.
TEST_F(QXDirTest, SetPathMakesNamesAbsoluteWithOneTrailingSeparator) {
  const std::string work = dir.Path() + "work/";
  struct Case {
    std::string name;
    std::string path;
  };
  for (const Case& c :
       {Case{"", work}, Case{"abc", work + "abc/"}, Case{"a/b/", work + "a/b/"},
        Case{"../base", dir.Path() + "base/"}, Case{"/x/y", "/x/y/"}, Case{"/x/./y/../z/", "/x/z/"},
        Case{"/..", "/"}, Case{"///x//y", "/x/y/"}, Case{"//srv/share", "//srv/share/"},
        Case{"//srv/share/", "//srv/share/"}, Case{"//srv/share/../a", "//srv/share/a/"}}) {
    TQXDir folder;
    folder.SetPath(c.name);
    EXPECT_EQ(folder.Path(), c.path) << c.name;
  }
}

// Enter resolves a name against the current Path. On failure it leaves Path unchanged and keeps
// the error code in LastError: ENOENT for a missing name, ENOTDIR for a file.
TEST_F(QXDirTest, EnterResolvesAgainstPathAndKeepsPathOnFailure) {
  TQXDir folder;
  ASSERT_TRUE(folder.Enter(dir.Path() + "base"));
  EXPECT_EQ(folder.Path(), dir.Path() + "base/");
  EXPECT_EQ(folder.LastError(), 0);

  EXPECT_FALSE(folder.Enter("missing"));  // relative to base, quietly
  EXPECT_EQ(folder.LastError(), ENOENT);
  EXPECT_EQ(folder.Path(), dir.Path() + "base/");

  EXPECT_FALSE(folder.Enter("../file.txt"));
  EXPECT_EQ(folder.LastError(), ENOTDIR);
  EXPECT_TRUE(folder.Enter(".."));
  EXPECT_EQ(folder.Path(), dir.Path());
}

// Whatever form names the existing subfolder, base becomes its absolute path with a trailing
// separator, and no question is asked.
TEST_F(QXDirTest, EnsureFolderOnExistingSubTurnsBaseIntoTheAbsoluteSubAndAsksNothing) {
  fs::create_directories(dir.Path() + "base/sub");
  for (const std::string& sub :
       std::vector<std::string>{"sub", "sub/", "./sub", "../base/sub", dir.Path() + "base/sub"}) {
    std::string base = dir.Path() + "base";
    EXPECT_TRUE(EnsureFolder(base, sub, false, false)) << sub;
    EXPECT_EQ(base, dir.Path() + "base/sub/") << sub;
  }
  EXPECT_TRUE(messages.requests().empty());
}

// "work/2012" exists but "base/2012" does not. Without leave to create, the call fails and base
// stays as it was. With leave, the folder is made under base.
TEST_F(QXDirTest, RelativeSubResolvesAgainstBaseNotTheProcesssFolder) {
  fs::create_directories(dir.Path() + "work/2012");
  std::string base = dir.Path() + "base/";
  EXPECT_FALSE(EnsureFolder(base, "2012", false, true));
  EXPECT_EQ(base, dir.Path() + "base/");

  EXPECT_TRUE(EnsureFolder(base, "2012", true, true));
  EXPECT_EQ(base, dir.Path() + "base/2012/");
  EXPECT_TRUE(IsFolder("base/2012"));
}

// A process whose current folder has been deleted still checks and creates folders under an
// absolute base: nothing about them depends on the process's folder.
TEST_F(QXDirTest, AbsoluteFoldersNeedNoCurrentFolder) {
  fs::create_directories(dir.Path() + "base/sub");
  fs::create_directories(dir.Path() + "gone");
  fs::current_path(dir.Path() + "gone");
  fs::remove(dir.Path() + "gone");
  // CurrentFolder gives empty text once the process folder has been deleted.
  ASSERT_EQ(CurrentFolder(), "");

  std::string base = dir.Path() + "base";
  EXPECT_TRUE(EnsureFolder(base, "sub", false, false));
  EXPECT_EQ(base, dir.Path() + "base/sub/");
  base = dir.Path() + "base";
  EXPECT_TRUE(EnsureFolder(base, "Rabbit/Data", true, true));
  EXPECT_EQ(base, dir.Path() + "base/Rabbit/Data/");
  TQXDir folder;
  EXPECT_TRUE(folder.CreatePath(dir.Path() + "base/new"));
  EXPECT_EQ(folder.Path(), dir.Path() + "base/new/");
  EXPECT_TRUE(messages.requests().empty());
  // Moves back into work so the fixture's teardown check holds.
  fs::current_path(dir.Path() + "work");
}

// Quiet, with creation allowed, makes both missing levels without a question.
TEST_F(QXDirTest, QuietCreationMakesEveryLevelSilently) {
  std::string base = dir.Path() + "base";
  EXPECT_TRUE(EnsureFolder(base, "Rabbit/Data", true, true));
  EXPECT_EQ(base, dir.Path() + "base/Rabbit/Data/");
  EXPECT_TRUE(IsFolder("base/Rabbit/Data"));
  EXPECT_TRUE(messages.requests().empty());
}

// With creation not allowed, a missing subfolder gives false and leaves base and the disk
// unchanged.
TEST_F(QXDirTest, CreationNotAllowedLeavesEverythingAsItWas) {
  std::string base = dir.Path() + "base";
  EXPECT_FALSE(EnsureFolder(base, "Rabbit", false, false));
  EXPECT_EQ(base, dir.Path() + "base");
  EXPECT_FALSE(IsFolder("base/Rabbit"));
}

// cancelAt runs from 0 to 3. At each level before cancelAt the answer is Ok, and at cancelAt
// itself the answer is Cancel; a cancelAt of 3 means every level is accepted. Levels accepted
// before a cancel stay created. Base changes only when all three levels were made.
TEST_F(QXDirTest, EachMissingLevelIsAskedForAndCancelStopsThere) {
  const std::string root = dir.Path() + "base/";
  const std::vector<std::string> levels = {root + "a/", root + "a/b/", root + "a/b/c/"};
  for (std::size_t cancelAt = 0; cancelAt <= levels.size(); ++cancelAt) {
    SCOPED_TRACE(cancelAt);
    fs::remove_all(root + "a");
    // Only questions up to and including the cancelled level are queued, and the pending count of
    // zero afterwards shows that each one was asked.
    for (std::size_t level = 0; level < levels.size() && level <= cancelAt; ++level) {
      ExpectCreateQuestion(levels[level], level == cancelAt ? kAnswerCancel : kAnswerOk);
    }
    std::string base = dir.Path() + "base";
    const bool complete = cancelAt == levels.size();
    EXPECT_EQ(EnsureFolder(base, "a/b/c", true, false), complete);
    EXPECT_EQ(base, complete ? levels.back() : dir.Path() + "base");
    for (std::size_t level = 0; level < levels.size(); ++level) {
      EXPECT_EQ(fs::is_directory(levels[level]), level < cancelAt) << levels[level];
    }
    EXPECT_EQ(messages.pending(), 0u);
  }
}

TEST_F(QXDirTest, NetworkPathIsCreatedBelowTheShareOnly) {
  // "//tmp/rabbit-test-XXXXXX/": server "tmp", share the temporary folder.
  const std::string share = "/" + dir.Path();
  // Only the two levels below the share are expected to be asked about.
  ExpectCreateQuestion(share + "Data/", kAnswerOk);
  ExpectCreateQuestion(share + "Data/2012/", kAnswerOk);
  std::string base = share;
  EXPECT_TRUE(EnsureFolder(base, "Data/2012", true, false));
  EXPECT_EQ(base, share + "Data/2012/");
  EXPECT_TRUE(IsFolder("Data/2012"));

  // A share that is not there is never made, quiet or not.
  const std::string missingShare = dir.Path().substr(0, dir.Path().size() - 1) + "-share";
  for (const bool quiet : {true, false}) {
    std::string networkBase = share;
    EXPECT_FALSE(EnsureFolder(networkBase, "/" + missingShare + "/Data", true, quiet));
    EXPECT_EQ(networkBase, share);
    EXPECT_FALSE(fs::exists(missingShare));
    // Removed in any case so the second pass starts from the same disk.
    fs::remove_all(missingShare);
  }
}

// The base is a file, so it cannot become current. Retry asks again with the same text, naming the
// base with a trailing separator. Abort ends with false and base unchanged.
TEST_F(QXDirTest, BaseThatCannotBeEnteredIsAskedAboutUntilCancelled) {
  const std::string blocked = dir.File("file.txt/");
  ExpectRetryQuestion(NotCurrentText(blocked), kAnswerRetry);
  ExpectRetryQuestion(NotCurrentText(blocked), kAnswerAbort);
  std::string base = dir.File("file.txt");
  EXPECT_FALSE(EnsureFolder(base, "sub", true, true));
  EXPECT_EQ(base, dir.File("file.txt"));
  EXPECT_FALSE(fs::is_directory(dir.File("file.txt")));
}

// The repair runs when the retry question comes and turns the file into a folder, so Retry goes on
// and sub is made quietly.
TEST_F(QXDirTest, RetryAfterTheDiskReturnsGoesOn) {
  const std::string blocked = dir.File("file.txt/");
  messages.repair = [&] {
    fs::remove(dir.File("file.txt"));
    fs::create_directory(dir.File("file.txt"));
  };
  ExpectRetryQuestion(NotCurrentText(blocked), kAnswerRetry);
  std::string base = dir.File("file.txt");
  EXPECT_TRUE(EnsureFolder(base, "sub", true, true));
  EXPECT_EQ(base, dir.File("file.txt/sub/"));
}

// With quiet off, the file blocks the first level: the create question is answered Ok, then
// failures are retried until Abort. LastError is then ENOTDIR and Path stays at work. Quiet again,
// the call fails with no more questions, so three questions stay the total.
TEST_F(QXDirTest, LevelThatCannotBeCreatedIsAskedAboutUntilCancelled) {
  const std::string blocked = dir.File("file.txt/");
  TQXDir folder;
  folder.SetQuiet(false);
  ExpectCreateQuestion(blocked, kAnswerOk);
  ExpectRetryQuestion(CreateFailedText(blocked), kAnswerRetry);
  ExpectRetryQuestion(CreateFailedText(blocked), kAnswerAbort);
  EXPECT_FALSE(folder.CreatePath(dir.File("file.txt/sub")));
  EXPECT_EQ(folder.LastError(), ENOTDIR);
  EXPECT_EQ(folder.Path(), dir.Path() + "work/");

  folder.SetQuiet(true);
  EXPECT_FALSE(folder.CreatePath(dir.File("file.txt/sub")));
  EXPECT_EQ(folder.LastError(), ENOTDIR);
  EXPECT_EQ(messages.requests().size(), 3u);
}

TEST_F(QXDirTest, CreationRetriedAfterRepairGoesOnToTheNextLevel) {
  const std::string blocked = dir.File("file.txt/");
  TQXDir folder;
  folder.SetQuiet(false);
  ExpectCreateQuestion(blocked, kAnswerOk);
  ExpectRetryQuestion(CreateFailedText(blocked), kAnswerRetry);
  ExpectCreateQuestion(blocked + "sub/", kAnswerOk);
  messages.repair = [&] {  // comes with the create question; the file goes before the retry
    messages.repair = [&] { fs::remove(dir.File("file.txt")); };
  };
  // The second repair removes the file just before Retry, so that level is created and the call
  // goes on to ask about sub.
  EXPECT_TRUE(folder.CreatePath(dir.File("file.txt/sub")));
  EXPECT_EQ(folder.Path(), blocked + "sub/");
  EXPECT_TRUE(IsFolder("file.txt/sub"));
}

}  // namespace
}  // namespace qx
