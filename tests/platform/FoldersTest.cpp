/*
 * Checks the folder helpers on a temporary folder holding a subfolder and a file. ProbeFolder
 * answers 0 for a folder, or else the errno saying why the path is not one. MakeFolder creates a
 * single level, and CurrentFolder reports the process's working folder.
 */
#include "platform/Folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/Cp1251.h"
#include "support/TempDir.h"

namespace qx {
namespace {

class FoldersTest : public ::testing::Test {
 protected:
  FoldersTest() {
    std::filesystem::create_directory(dir.Path() + "sub");
    WriteFileBytes(dir.File("file.txt"), "x");
  }

  TempDir dir;
};

TEST_F(FoldersTest, ProbeTellsFoldersFromEverythingElse) {
  struct Case {
    const char* name;
    int error;
  };
  for (const Case c : {Case{"sub", 0}, Case{"sub/", 0}, Case{"sub/.", 0}, Case{"missing", ENOENT},
                       Case{"missing/deeper", ENOENT}, Case{"file.txt", ENOTDIR},
                       Case{"file.txt/below", ENOTDIR}}) {
    EXPECT_EQ(ProbeFolder(dir.File(c.name)), c.error) << c.name;
  }
}

TEST_F(FoldersTest, ProbeRefusesAFolderThatMayNotBeSearched) {
  // Mode 0600 takes away the search right. The superuser passes permission checks, so the test is
  // skipped for it, and the right is given back once the probe is done.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may enter every folder";
  const std::string locked = dir.File("locked");
  ASSERT_EQ(MakeFolder(locked), 0);
  ::chmod(locked.c_str(), 0600);
  EXPECT_EQ(ProbeFolder(locked), EACCES);
  ::chmod(locked.c_str(), 0700);
}

TEST_F(FoldersTest, MakeCreatesOneLevelOnly) {
  EXPECT_EQ(MakeFolder(dir.File("new")), 0);
  EXPECT_EQ(ProbeFolder(dir.File("new/")), 0);
  EXPECT_EQ(MakeFolder(dir.File("new")), EEXIST);
  EXPECT_EQ(MakeFolder(dir.File("file.txt")), EEXIST);
  // No parent is made on the way: the missing a gives ENOENT and is not left behind.
  EXPECT_EQ(MakeFolder(dir.File("a/b")), ENOENT);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "a"));
}

TEST_F(FoldersTest, CyrillicNamesReachTheSystemAsUtf8) {
  // A name given in Windows-1251 is checked on disk under its UTF-8 spelling.
  EXPECT_EQ(MakeFolder(dir.File("Данные"_cp)), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() + "Данные"));
  EXPECT_EQ(ProbeFolder(dir.File("Данные/"_cp)), 0);
}

TEST_F(FoldersTest, CurrentFolderIsTheProcesssOneWithTrailingSeparator) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path() + "sub");
  const std::string current = CurrentFolder();
  // The process's folder is restored before the check, so a failure cannot leave later tests
  // running from sub.
  std::filesystem::current_path(before);
  EXPECT_EQ(current, dir.Path() + "sub/");
}

}  // namespace
}  // namespace qx
