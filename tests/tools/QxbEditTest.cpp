// qxb's commands that write: round trips read back through the engine, refusals that leave the
// file as it was, and command lines that are wrong.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "QxbRun.h"
#include "platform/Cp1251.h"
#include "support/DatabaseFixture.h"

namespace qx {
namespace {

const std::string kCode = "К"_cp;
const std::string kName = "ФМ"_cp;
const std::string kCage = "КЛТ"_cp;
// The dictionary card that qxb create writes, with the code field first; every ReadCards after a
// create starts with it.
const Card kDictionary = {{kCode, "Код"_cp},
                          {"В"_cp, "Востребованность"_cp},
                          {"И"_cp, "Исправление"_cp},
                          {"З"_cp, "Занятость"_cp}};

class QxbEditTest : public DatabaseTest {
 protected:
  std::string File() const { return Cp1251ToUtf8(path); }

  // Runs qxb on the test's file: the command, the file, then the operands.
  QxbResult Run(const std::string& command, const std::vector<std::string>& operands = {}) {
    // The file always goes right after the command, so Run cannot build a line with an option such
    // as --json before the file; tests that need one call RunQxb themselves.
    std::vector<std::string> args{command, File()};
    args.insert(args.end(), operands.begin(), operands.end());
    return RunQxb(args);
  }

  // A command that must succeed and print this.
  void Expect(const std::string& command, const std::vector<std::string>& operands,
              const std::string& out) {
    const QxbResult result = Run(command, operands);
    EXPECT_EQ(result.status, 0) << command << ": " << result.err;
    EXPECT_EQ(result.out, out) << command;
  }

  // A command that must be refused with this status and this in its message, leaving the file
  // as it was.
  void ExpectRefused(const std::string& command, const std::vector<std::string>& operands,
                     int status, const std::string& message) {
    // The bytes are taken before the run, so a refusal that writes anything at all, even bytes of
    // the same length, fails the last check.
    const std::string before = Bytes();
    const QxbResult result = Run(command, operands);
    EXPECT_EQ(result.status, status) << command << ": " << result.err;
    EXPECT_NE(result.err.find(message), std::string::npos) << command << ": " << result.err;
    EXPECT_EQ(Bytes(), before) << command;
  }

  void SetHold(std::uint8_t hold) {
    // The hold byte is set straight in the raw bytes, past the engine, as a program killed while
    // holding the file would leave it.
    std::string bytes = Bytes();
    bytes[kHoldByteOffset] = static_cast<char>(hold);
    WriteFileBytes(path, bytes);
  }
};

TEST_F(QxbEditTest, CreateAddSetDeleteAndNewCodeRoundTrip) {
  Expect("create", {}, "");
  EXPECT_EQ(ReadCards(), (std::vector<Card>{kDictionary}));
  // new-code prints a code no card has: 0 on the new file, 1 once 0 and 7 are taken, and 0 again
  // after card 0 is deleted and 7 renamed to 8.
  Expect("new-code", {}, "0\n");
  // With no К given, add takes code 0, the value new-code just printed. The empty ДРЖ= leaves no
  // entry, and both КЛТ entries keep their order, as the read-back below shows.
  Expect("add", {"ФМ=Пушок", "КЛТ=12", "ДРЖ=", "КЛТ=14"}, "0\n");
  // The operand is split at its first '=', so the field ФМ gets the value x=y.
  Expect("add", {"К=7", "ФМ=x=y"}, "7\n");
  Expect("new-code", {}, "1\n");
  ExpectRefused("add", {"К=7"}, 1, "a card with the code 7 exists already");
  EXPECT_EQ(ReadCards(),
            (std::vector<Card>{kDictionary,
                               {{kCode, "0"}, {kName, "Пушок"_cp}, {kCage, "12"}, {kCage, "14"}},
                               {{kCode, "7"}, {kName, "x=y"}}}));

  // FIELD=VALUE sets the first entry of the field; FIELD= removes it.
  Expect("set", {"0", "ФМ=Снежок", "КЛТ=", "ПОЛ=1"}, "");
  // Moving a card onto a code another card has is refused, as it is for add; renaming 7 to the
  // free code 8 goes through.
  ExpectRefused("set", {"0", "К=7"}, 1, "a card with the code 7 exists already");
  Expect("set", {"7", "К=8"}, "");
  Expect("delete", {"0"}, "");
  ExpectRefused("delete", {"0"}, 1, "no card with the code 0");
  // After the delete, both set and delete find no card 0 and leave the file as it was.
  ExpectRefused("set", {"0", "ФМ=y"}, 1, "no card with the code 0");
  EXPECT_EQ(ReadCards(), (std::vector<Card>{kDictionary, {{kCode, "8"}, {kName, "x=y"}}}));
  Expect("new-code", {}, "0\n");
  // An empty Problems(kFull) means the tests' own reading of the raw bytes finds the file sound
  // after all these writes.
  EXPECT_EQ(Raw().Problems(RawBase::kFull), "");
}

TEST_F(QxbEditTest, CardInUseIsNotDeleted) {
  Expect("create", {}, "");
  Expect("add", {"К=5", "И=1"}, "5\n");
  // The card carries И=1, so delete refuses it and names that field in its message.
  ExpectRefused("delete", {"5"}, 1, "in use: И=1 (being edited)");
  // The program that has it in its card window would write its copy over a change.
  ExpectRefused("set", {"5", "ФМ=Пушок"}, 1, "in use: И=1 (being edited)");
  // Clearing И together with another change is still refused; only a set whose sole operand is И=
  // goes through, and after it the card can be deleted.
  ExpectRefused("set", {"5", "И=", "ФМ=Пушок"}, 1, "in use: И=1 (being edited)");
  Expect("set", {"5", "И="}, "");  // a lock a crash left is cleared
  Expect("delete", {"5"}, "");
  EXPECT_EQ(ReadCards(), (std::vector<Card>{kDictionary}));
}

TEST_F(QxbEditTest, HoldLeftByACrashIsReleased) {
  Expect("create", {}, "");
  Expect("release", {}, "not held\n");
  SetHold(kHoldHeld);
  // Held: the engine's open question is printed and answered "Отмена" at once.
  const QxbResult held = Run("add", {"ФМ=x"});
  EXPECT_EQ(held.status, 1);
  // The message is the engine's own Russian text. One record left means only the dictionary is
  // there, so add wrote nothing.
  EXPECT_NE(held.err.find("уже открыта и используется для работы!"), std::string::npos) << held.err;
  EXPECT_EQ(Raw().Records().size(), 1u);

  // release clears the hold byte back to free, after which add works and gets code 0.
  Expect("release", {}, "released\n");
  EXPECT_EQ(Raw().Hold(), kHoldFree);
  Expect("add", {"ФМ=x"}, "0\n");
}

TEST_F(QxbEditTest, FileOpenInARunningProgramIsNotReleased) {
  Expect("create", {}, "");
  TQXBase other;
  ASSERT_TRUE(Open(other));
  // Opening through the engine holds the file, so release finds a program that still has it open
  // and leaves the hold byte as it is.
  ASSERT_EQ(Raw().Hold(), kHoldHeld);
  const QxbResult release = Run("release");
  EXPECT_EQ(release.status, 1);
  EXPECT_EQ(Raw().Hold(), kHoldHeld);
  EXPECT_TRUE(other.BaseClose());
}

TEST_F(QxbEditTest, CreateMakesOnlyNewFiles) {
  Expect("create", {}, "");
  ExpectRefused("create", {}, 1, "exists already");
  // A file in a folder that does not exist cannot be created either.
  const QxbResult noFolder = RunQxb({"create", File() + ".missing/Test.QXB"});
  EXPECT_EQ(noFolder.status, 1);
}

TEST_F(QxbEditTest, MissingFileIsNotCreatedByAnEdit) {
  // None of these commands creates a missing file: each reports that it cannot be opened, and the
  // file stays absent.
  for (const char* command : {"add", "new-code", "release"}) {
    const QxbResult result = Run(command);
    EXPECT_EQ(result.status, 1) << command;
    EXPECT_NE(result.err.find("cannot be opened"), std::string::npos) << result.err;
  }
  EXPECT_FALSE(std::ifstream(File()).good());
}

// Anything that is not a regular file is refused by every command at once: no command reads a
// folder, a device or a pipe (which would never end or block), and create makes nothing there.
TEST_F(QxbEditTest, EveryCommandRefusesWhatIsNotARegularFile) {
  const std::string fifo = Cp1251ToUtf8(dir.File("pipe.QXB"));
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = Cp1251ToUtf8(dir.Path());
  const std::vector<std::vector<std::string>> commands = {
      {"create"}, {"dump"}, {"dump", "--json"}, {"check"},      {"add", "ФМ=x"},
      {"set", "1", "ФМ=x"}, {"delete", "1"},    {"new-code"},   {"release"}};
  for (const std::string& target : {folder, fifo, std::string("/dev/zero")}) {
    for (std::vector<std::string> args : commands) {
      SCOPED_TRACE(target + " " + args.front());
      // The target goes after the command, or after --json when that comes first. For example,
      // {dump, --json} becomes {dump, --json, target}, and {set, 1, ФМ=x} becomes {set, target, 1,
      // ФМ=x}.
      args.insert(args.begin() + (args.size() > 1 && args[1] == "--json" ? 2 : 1), target);
      const QxbResult result = RunQxb(args);
      EXPECT_EQ(result.status, 1) << result.err;
      EXPECT_NE(result.err.find("not a regular file"), std::string::npos) << result.err;
    }
  }
}

struct CommandCase {
  const char* name;
  std::vector<std::string> operands;  // after the command and the file
};

void PrintTo(const CommandCase& param, std::ostream* out) {
  *out << param.name;
}

class QxbTextFileTest : public QxbEditTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(QxbTextFileTest, TextFileIsRefusedAndLeftUnchanged) {
  // A plain Windows-1251 text file with CRLF lines, written where the database would be.
  const std::string text = "Кролики, клетки\r\nи прочее: 1=2\r\n"_cp;
  WriteFileBytes(path, text);
  const std::string command = GetParam().name;
  const QxbResult result = Run(command, GetParam().operands);
  EXPECT_EQ(result.status, 1) << result.err;
  // create sees only that the path is taken; every other command must reject the contents as not a
  // database file.
  EXPECT_NE(result.err.find(command == "create" ? "exists already" : "not a database file"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(Bytes(), text);
}

INSTANTIATE_TEST_SUITE_P(Commands, QxbTextFileTest,
                         ::testing::Values(CommandCase{"create", {}}, CommandCase{"dump", {}},
                                           CommandCase{"check", {}}, CommandCase{"add", {"ФМ=x"}},
                                           CommandCase{"set", {"1", "ФМ=x"}},
                                           CommandCase{"delete", {"1"}},
                                           CommandCase{"new-code", {}}, CommandCase{"release", {}}),
                         [](const auto& info) {
                           // gtest test names take only letters, digits and underscores, so
                           // new-code is named newcode.
                           std::string name = info.param.name;
                           std::erase(name, '-');
                           return name;
                         });

struct UsageCase {
  const char* name;
  std::vector<std::string> args;  // "FILE" stands for the test's database
  const char* message;
};

void PrintTo(const UsageCase& param, std::ostream* out) {
  *out << param.name;
}

class QxbUsageTest : public QxbEditTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(QxbUsageTest, WrongCommandLineExitsTwoAndWritesNothing) {
  // A real database is created first, so FILE names an existing file whose bytes the last check
  // compares. Wrong command lines exit with 2, apart from the 1 of a refused command.
  Expect("create", {}, "");
  const std::string before = Bytes();
  std::vector<std::string> args = GetParam().args;
  for (std::string& arg : args) {
    if (arg == "FILE") arg = File();
  }
  const QxbResult result = RunQxb(args);
  EXPECT_EQ(result.status, 2) << result.err;
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
  EXPECT_EQ(Bytes(), before);
}

// EmptyCode has nothing before the '=', NoCp1251Form has a character outside Windows-1251, and
// CodeEmptied is a set that would leave the card without a code.
INSTANTIATE_TEST_SUITE_P(
    Lines, QxbUsageTest,
    ::testing::Values(
        UsageCase{"Nothing", {}, "no command given"},
        UsageCase{"UnknownCommand", {"frob", "FILE"}, "unknown command 'frob'"},
        UsageCase{"NoFile", {"add"}, "'add' needs a database file"},
        UsageCase{"UnknownOption", {"dump", "--xml", "FILE"}, "takes no option --xml"},
        UsageCase{"JsonOnlyForDump", {"check", "--json", "FILE"}, "takes no option --json"},
        UsageCase{"NotAnAssignment", {"add", "FILE", "ФМ"}, "is not a field assignment"},
        UsageCase{"EmptyCode", {"add", "FILE", "=x"}, "is not a field assignment"},
        UsageCase{"NoCp1251Form", {"add", "FILE", "ФМ=☃"}, "Windows-1251 cannot hold"},
        UsageCase{"CodeTwice", {"add", "FILE", "К=1", "К=2"}, "at most once"},
        UsageCase{"CodeEmptied", {"set", "FILE", "1", "К="}, "not empty"},
        UsageCase{"SetWithoutFields", {"set", "FILE", "1"}, "at least one FIELD=VALUE"},
        UsageCase{"DeleteWithoutCode", {"delete", "FILE"}, "one card code"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QxbHelpTest, HelpNamesEveryCommand) {
  const QxbResult help = RunQxb({"help"});
  EXPECT_EQ(help.status, 0);
  for (const char* command :
       {"create", "dump", "check", "add", "set", "delete", "new-code", "release"}) {
    // Each command must appear indented by two spaces and followed by a space, as a line of the
    // help's list, not merely inside some other word.
    EXPECT_NE(help.out.find(std::string("  ") + command + " "), std::string::npos) << command;
  }
}

}  // namespace
}  // namespace qx
