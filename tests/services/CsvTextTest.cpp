/*
 * Checks CSV output. CsvDocument turns rows of Windows-1251 fields into UTF-8 text after a
 * byte-order mark, with fields split by semicolons and rows ended by CRLF. WriteCsvFile puts that
 * document into a file through the current file system and reports any failure.
 */
#include "services/CsvText.h"

#include <gtest/gtest.h>

#include "platform/Cp1251.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace qx {
namespace {

constexpr const char* kBom = "\xEF\xBB\xBF";

TEST(CsvText, DocumentsByCase) {
  struct Case {
    const char* name;
    std::vector<CsvRow> rows;
    std::string expected;  // after the byte-order mark, UTF-8
  };
  // A field is quoted only when it holds a semicolon, a quote or a line break, and quotes inside
  // are doubled, so a lone quote becomes four. Commas, blanks and apostrophes pass as they are,
  // and an empty row is just CRLF.
  const Case cases[] = {
      {"no rows at all", {}, ""},
      {"captions of an empty list", {{"Кличка"_cp, "Клетка"_cp}}, "Кличка;Клетка\r\n"},
      {"Cyrillic from Windows-1251, ё and №", {{"Ёжик"_cp, "№ 5"_cp}}, "Ёжик;№ 5\r\n"},
      {"plain fields are not quoted", {{"a b", "1,5", "x'y"}}, "a b;1,5;x'y\r\n"},
      {"a separator inside", {{"a;b", "c"}}, "\"a;b\";c\r\n"},
      {"quotes are doubled", {{"Дом \"Лес\""_cp}}, "\"Дом \"\"Лес\"\"\"\r\n"},
      {"a lone quote", {{"\""}}, "\"\"\"\"\r\n"},
      {"line breaks", {{"a\rb", "c\nd", "e\r\nf"}}, "\"a\rb\";\"c\nd\";\"e\r\nf\"\r\n"},
      {"empty fields keep their places", {{"", "x", ""}, {""}}, ";x;\r\n\r\n"},
      {"rows of different lengths", {{"a"}, {"b", "c"}}, "a\r\nb;c\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CsvDocument(c.rows), kBom + c.expected);
  }
}

TEST(CsvText, WritesTheDocumentReplacingTheFile) {
  TempDir dir;
  const std::string path = dir.File("список.csv"_cp);
  // The old 100 bytes are longer than the new document, so equal bytes afterwards show the file
  // was emptied first.
  WriteFileBytes(path, std::string(100, 'x'));
  const std::vector<CsvRow> rows = {{"Пол"_cp}, {"Ж"_cp}};
  ASSERT_TRUE(WriteCsvFile(path, rows));
  EXPECT_EQ(FileBytes(path), CsvDocument(rows));
}

TEST(CsvText, AFileThatCannotBeWrittenIsReported) {
  TempDir dir;
  EXPECT_FALSE(WriteCsvFile(dir.File("no/such/folder.csv"), {{"a"}}));
  FaultyFileSystem faulty;
  // Reset clears the previous fault. Each pass fails the first Create or the first Write, and then
  // a first write that stores only part of the bytes must be reported too.
  for (const IoStep step : {IoStep::Create, IoStep::Write}) {
    faulty.Reset();
    faulty.FailAt(step, 1);
    EXPECT_FALSE(WriteCsvFile(dir.File("a.csv"), {{"a"}})) << static_cast<int>(step);
  }
  faulty.Reset();
  faulty.ShortWriteAt(1);
  EXPECT_FALSE(WriteCsvFile(dir.File("a.csv"), {{"abcd"}}));
}

}  // namespace
}  // namespace qx
