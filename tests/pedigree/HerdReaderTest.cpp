/*
 * Tests that ReadHerd fills THerdRabbit records from the rabbit card file in a data folder, and
 * fails when that file is absent.
 */
#include "pedigree/HerdReader.h"

#include <gtest/gtest.h>

#include "platform/Cp1251.h"
#include "schema/CardFiles.h"
#include "schema/RabbitCard.h"
#include "support/CardFiles.h"
#include "support/TempDir.h"

namespace qx::pedigree {
namespace {

using namespace qx::literals;
namespace rabbit = schema::rabbit;

// A folder without the rabbit file makes ReadHerd return false and leaves the vector empty. Once
// the file exists, each card gives one record in file order, in the slots code, kFieldPedigree,
// nickname, birth date and sex. Blanks are trimmed from both ends and absent fields come back
// empty.
TEST(HerdReader, ReadsEveryRabbitCardInFileOrderTrimmed) {
  TempDir data;
  std::vector<THerdRabbit> herd;
  EXPECT_FALSE(ReadHerd(data.Path(), herd));
  EXPECT_TRUE(herd.empty());

  WriteCardFile(data.File(schema::kRabbitFile.FileName()),
                {{{rabbit::kFieldCode, "12"},
                  {rabbit::kFieldNickname, " Буян "_cp},
                  {rabbit::kFieldBirthDate, "12.04.2013"},
                  {rabbit::kFieldSex, "1"},
                  {rabbit::kFieldPedigree, " 1()&Маша "_cp}},
                 {{rabbit::kFieldCode, "13"}, {rabbit::kFieldSex, "2"}}});
  ASSERT_TRUE(ReadHerd(data.Path(), herd));
  const std::vector<THerdRabbit> expected{
      {"12", "1()&Маша"_cp, "Буян"_cp, "12.04.2013", "1"},
      {"13", "", "", "", "2"},
  };
  EXPECT_EQ(herd, expected);
}

}  // namespace
}  // namespace qx::pedigree
