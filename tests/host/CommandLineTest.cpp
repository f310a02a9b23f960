#include "CommandLine.h"

#include <gtest/gtest.h>

#include "platform/Cp1251.h"

namespace rabbit {
namespace {

using namespace qx::literals;

struct OptionCase {
  std::vector<std::string> arguments;
  std::string name;
  std::string value;
};

TEST(CommandLineTest, OptionValuesByNameInUpperCase) {
  const OptionCase cases[] = {
      {{"/B:/farm"}, "B", "/farm"},
      {{"/b:/farm"}, "B", "/farm"},
      {{"-E:**\\Local"}, "E", "**\\Local"},
      {{"/2l:5"}, "2L", "5"},
      // The value is everything after the first colon.
      {{"/B:C:\\Farm"}, "B", "C:\\Farm"},
      // No colon, or nothing after it: no value.
      {{"/K"}, "K", ""},
      {{"/K:"}, "K", ""},
      // A later occurrence replaces an earlier one, also by an empty value.
      {{"/S:one", "-s:two"}, "S", "two"},
      {{"/K:one", "/K"}, "K", ""},
      // Not options: no leading "-" or "/", or one character only.
      {{"K:x"}, "K", ""},
      {{"/", "-", "x"}, "K", ""},
      // Names are upper-cased by the Cyrillic table too, and stay Cyrillic.
      {{"/в:x"_cp}, "В"_cp, "x"},
      {{"/в:x"_cp}, "B", ""},
  };
  for (const OptionCase& c : cases) {
    const CommandLine commandLine(c.arguments);
    EXPECT_EQ(commandLine.Value(c.name), c.value) << c.arguments.front();
    EXPECT_FALSE(commandLine.HelpRequested()) << c.arguments.front();
  }
}

TEST(CommandLineTest, HelpByEitherPrefixAnywhere) {
  EXPECT_TRUE(CommandLine({"/?"}).HelpRequested());
  EXPECT_TRUE(CommandLine({"/K:a", "-?", "/B:b"}).HelpRequested());
  EXPECT_TRUE(CommandLine({"/?:x"}).HelpRequested());
  EXPECT_FALSE(CommandLine({"?"}).HelpRequested());
  EXPECT_FALSE(CommandLine({}).HelpRequested());
}

TEST(CommandLineTest, LogLevelReadsSignAndLeadingDigits) {
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{}, 0},      {{"/2L:20x"}, 20}, {{"/2L:-3"}, -3}, {{"/2L:abc"}, 0},
      {{"/2L"}, 0}, {{"/2L:+7"}, 7},   {{"-2l:11"}, 11}, {{"/2L:5", "/2L:9"}, 9},
  };
  for (const auto& [arguments, level] : cases) {
    EXPECT_EQ(CommandLine(arguments).LogLevel(), level)
        << (arguments.empty() ? "(none)" : arguments.front());
  }
}

TEST(CommandLineTest, FolderValueSpecialFormNeedsStarAndBackslashMarker) {
  struct Case {
    std::string value;
    bool special;
    char symbol;
    std::string path;
  };
  const Case cases[] = {
      {"**\\Local", true, '*', "Local"},
      {"*S\\Local", true, 'S', "Local"},
      {"*s\\Local", true, 'S', "Local"},
      {"*к\\x"_cp, true, "К"_cp[0], "x"},
      // Blanks around the path go in the special form only.
      {"*K\\  a/b  ", true, 'K', "a/b"},
      {" a ", false, 0, " a "},
      {"**\\", true, '*', ""},
      // The marker stays a backslash: a slash in its place is an ordinary path.
      {"**/Local", false, 0, "**/Local"},
      {"*K", false, 0, "*K"},
      {"Local", false, 0, "Local"},
      {"/abs/path", false, 0, "/abs/path"},
  };
  for (const Case& c : cases) {
    const FolderValue parsed = FolderValue::Parse(c.value);
    EXPECT_EQ(parsed.special, c.special) << c.value;
    EXPECT_EQ(parsed.symbol, c.symbol) << c.value;
    EXPECT_EQ(parsed.path, c.path) << c.value;
  }
}

}  // namespace
}  // namespace rabbit
