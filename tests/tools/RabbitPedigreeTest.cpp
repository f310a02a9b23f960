// rabbit-pedigree run as a script would run it: a brother x sister mating and its litter give
// the tree and 25 %, the pair of siblings is warned about, and the exit status tells what went
// wrong; nothing is written into the data folder and nothing waits for an answer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "QxbRun.h"
#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/RabbitCard.h"
#include "storage/QXBase.h"
#include "support/CardFiles.h"
#include "support/TempDir.h"

namespace qx {
namespace {

using ::testing::HasSubstr;
namespace rabbit = schema::rabbit;

// Defaults to the built program; one test passes a copy placed beside a Data folder of its own.
QxbResult RunPedigree(const std::vector<std::string>& args,
                      const std::string& program = RABBIT_PEDIGREE_PATH) {
  return RunProgram(program, args);
}

// Nickname and pedigree are converted from UTF-8 to CP1251 and the other fields are passed as
// given; in these tests sex "1" is a buck and "2" a doe, as the error cases show.
Card Rabbit(const char* code, const char* nickname, const char* sex, const char* birth,
            const char* pedigree) {
  return {{rabbit::kFieldCode, code},
          {rabbit::kFieldNickname, Utf8ToCp1251(nickname)},
          {rabbit::kFieldBirthDate, birth},
          {rabbit::kFieldSex, sex},
          {rabbit::kFieldPedigree, Utf8ToCp1251(pedigree)}};
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderContents(const std::string& folder) {
  // Keyed by file name, so two listings compare equal whatever order the directory iterator gives;
  // only the folder's top level is read.
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    contents[entry.path().filename().string()] = FileBytes(entry.path().string());
  }
  return contents;
}

// Grandsire 1 and granddam 2; their son 3 and daughter 4 mated; the kit 2015001 registered by
// the cages (the mother's part first); 5 of typed parents; 6 whose pedigree code lost a ")".
class RabbitPedigreeTest : public ::testing::Test {
 protected:
  // Only data gets a rabbit file; elsewhere stays empty, so it serves as a folder without one and
  // as room for a copied program.
  RabbitPedigreeTest() {
    WriteCardFile(
        data.File(schema::kRabbitFile.FileName()),
        {Rabbit("1", "Дед", "1", "01.01.2012", "&"), Rabbit("2", "Бабка", "2", "02.01.2012", ""),
         Rabbit("3", "Брат", "1", "01.01.2014", "1(&)&2()"),
         Rabbit("4", "Сестра", "2", "01.01.2014", "1(&)&2()"),
         Rabbit("2015001", "Крошка", "0", "03.03.2015", "4(1(&)&2())&3(1(&)&2())"),
         Rabbit("5", "Чужак", "1", "05.05.2014", "Вася&Маша"),
         Rabbit("6", "Кривой", "2", "06.06.2014", "3(1(&)&2()&4()")});
  }

  TempDir data;
  TempDir elsewhere;
};

// The expected figures follow from the kit's parents being full siblings: each grandparent is one
// generation above each parent, giving (1/2)^3 = 12,5 %, and the two together give 25 %.
TEST_F(RabbitPedigreeTest, TheLitterOfSiblingsHasTheTreeAndAQuarter) {
  const QxbResult run = RunPedigree({"--data", data.Path(), "2015001"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "2015001 Крошка, 03.03.2015\n"
            "  Отец: 3 Брат, 01.01.2014\n"
            "    Отец: 1 Дед, 01.01.2012\n"
            "    Мать: 2 Бабка, 02.01.2012\n"
            "  Мать: 4 Сестра, 01.01.2014\n"
            "    Отец: 1 Дед, 01.01.2012\n"
            "    Мать: 2 Бабка, 02.01.2012\n"
            "Коэффициент инбридинга: 25 %\n"
            "Общие предки:\n"
            "  1 Дед, 01.01.2012: 12,5 %\n"
            "  2 Бабка, 02.01.2012: 12,5 %\n");
}

// With --pair the litter's coefficient is printed, and the warning line appears only when it is
// above 12,5 %; father x daughter gives 25 % through the one ancestor 1 (1/2)^2, while the
// unrelated pair prints none.
TEST_F(RabbitPedigreeTest, APairGetsTheLittersCoefficientAndSiblingsAWarning) {
  struct Case {
    const char* name;
    const char* buck;
    const char* doe;
    std::string out;
  };
  for (const Case& c : std::vector<Case>{
           {"brother x sister", "3", "4",
            "Самец: 3 Брат, 01.01.2014\n"
            "Самка: 4 Сестра, 01.01.2014\n"
            "Коэффициент инбридинга помета: 25 %\n"
            "Общие предки:\n"
            "  1 Дед, 01.01.2012: 12,5 %\n"
            "  2 Бабка, 02.01.2012: 12,5 %\n"
            "Внимание: коэффициент выше 12,5 %, близкородственное спаривание\n"},
           {"father x daughter", "1", "4",
            "Самец: 1 Дед, 01.01.2012\n"
            "Самка: 4 Сестра, 01.01.2014\n"
            "Коэффициент инбридинга помета: 25 %\n"
            "Общие предки:\n"
            "  1 Дед, 01.01.2012: 25 %\n"
            "Внимание: коэффициент выше 12,5 %, близкородственное спаривание\n"},
           {"unrelated", "5", "4",
            "Самец: 5 Чужак, 05.05.2014\n"
            "Самка: 4 Сестра, 01.01.2014\n"
            "Коэффициент инбридинга помета: 0 %\n"
            "Общих предков нет\n"},
       }) {
    // Names the case in any failure message, since all cases share one loop.
    SCOPED_TRACE(c.name);
    const QxbResult run = RunPedigree({"--data", data.Path(), "--pair", c.buck, c.doe});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
  }
}

// Rabbit 6's code has lost one closing bracket, yet the father's branch read before the break must
// still be printed, along with the notice.
TEST_F(RabbitPedigreeTest, ABrokenPedigreeCodeShowsWhatCouldBeRead) {
  const QxbResult run = RunPedigree({"--data", data.Path(), "6"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Код родословной нарушен"));
  EXPECT_THAT(run.out, HasSubstr("  Отец: 3 Брат, 01.01.2014\n    Отец: 1 Дед"));
}

// Data problems exit with 1 and command-line misuse with 2; in every case exactly one line goes to
// standard error, starting with the program name, and nothing goes to standard output.
TEST_F(RabbitPedigreeTest, ExitStatusTellsWhatWentWrong) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;  // a part of the one line on standard error
  };
  const std::string d = data.Path();
  // d + "none" names a sibling path that does not exist.
  for (const Case& c : std::vector<Case>{
           {"no such rabbit", {"--data", d, "77"}, 1, "no rabbit with the code 77"},
           {"no data folder", {"--data", d + "none", "3"}, 1, "no data folder"},
           {"no rabbit file", {"--data", elsewhere.Path(), "3"}, 1, "no rabbit file"},
           {"a doe as the buck", {"--data", d, "--pair", "4", "3"}, 1, "the buck 4 is a doe"},
           {"a buck as the doe", {"--data", d, "--pair", "3", "5"}, 1, "the doe 5 is a buck"},
           {"an unknown option", {"--data", d, "--bogus", "3"}, 2, "unknown option --bogus"},
           {"an option without its value", {"3", "--data"}, 2, "needs a value"},
           {"no code", {"--data", d}, 2, "the code of one rabbit is needed"},
           {"two codes without --pair",
            {"--data", d, "3", "4"},
            2,
            "the code of one rabbit is needed"},
           {"one code with --pair",
            {"--data", d, "--pair", "3"},
            2,
            "--pair needs the codes of a buck and a doe"},
       }) {
    SCOPED_TRACE(c.name);
    const QxbResult run = RunPedigree(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(run.err.starts_with("rabbit-pedigree: ")) << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.message));
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // --help is not an error: status 0 and the usage on standard output.
  const QxbResult help = RunPedigree({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("usage: rabbit-pedigree"));
}

// Compares the bytes of every file before and after a tree run and a pair run.
TEST_F(RabbitPedigreeTest, WritesNothingIntoTheDataFolder) {
  const auto before = FolderContents(data.Path());
  EXPECT_EQ(RunPedigree({"--data", data.Path(), "2015001"}).status, 0);
  EXPECT_EQ(RunPedigree({"--data", data.Path(), "--pair", "3", "4"}).status, 0);
  EXPECT_EQ(FolderContents(data.Path()), before);
}

// An open TQXBase holds the rabbit file. The run must fail with status 1 at once; a program that
// waited would instead be cut off by RunProgram's limit and report kTimedOut.
TEST_F(RabbitPedigreeTest, AFileHeldByAnotherProgramFailsTheRunWithoutWaiting) {
  TQXBase held;
  held.SetFileName(data.File(schema::kRabbitFile.FileName()));
  ASSERT_TRUE(held.BaseOpen());
  const QxbResult run = RunPedigree({"--data", data.Path(), "3"});
  // The file is let go only after the run has returned, so the hold lasts for the whole run.
  held.BaseClose();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err, HasSubstr("rabbit-pedigree: the rabbit file could not be read"));
}

// Without --data the program must find Data in its own folder, so the binary and the data files
// are copied into elsewhere/Rabbit/.
TEST_F(RabbitPedigreeTest, WithoutADataFolderItTakesTheOneOfTheProgramBesideIt) {
  // A stage tree of its own: <tree>/Rabbit/rabbit-pedigree and <tree>/Rabbit/Data/.
  const std::string stage = elsewhere.File("Rabbit/");
  std::filesystem::create_directories(stage + "Data");
  const std::string program = stage + "rabbit-pedigree";
  std::filesystem::copy_file(RABBIT_PEDIGREE_PATH, program);
  for (const auto& [name, bytes] : FolderContents(data.Path())) {
    WriteFileBytes(stage + "Data/" + name, bytes);
  }
  const QxbResult run = RunPedigree({"3"}, program);
  EXPECT_EQ(run.status, 0) << run.err;
  // The copy's output must match a run of the built program pointed at the original folder.
  EXPECT_EQ(run.out, RunPedigree({"--data", data.Path(), "3"}).out);
  EXPECT_THAT(run.out, HasSubstr("3 Брат"));
}

}  // namespace
}  // namespace qx
