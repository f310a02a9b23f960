/*
 * Checks the fixed rules of the database file format through its free functions and constants
 * alone, with no file or shared state: how a block size read from a file is clamped, how much of
 * the signature field is compared, how a block header packs into little-endian words and back, and
 * how the 32-bit little-endian helpers store and load a value.
 */
#include "storage/QXBFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qx {
namespace {

TEST(QXBFormat, BlockSizeReadFromAFileIsClamped) {
  struct Case {
    std::int32_t read;
    int used;
  };
  const Case cases[] = {{16, 32},   {1000, 256}, {31, 32}, {32, 32},  {128, 128},
                        {256, 256}, {257, 256},  {0, 32},  {-128, 32}};
  // A size below 32, zero and negatives included, becomes 32, and one above 256 becomes 256. The
  // sizes 32, 128 and 256 pass unchanged.
  for (const auto& c : cases) EXPECT_EQ(ClampRecordSize(c.read), c.used) << c.read;
}

TEST(QXBFormat, SignatureIsCheckedOnlyUpToTheDate) {
  EXPECT_EQ(kSignatureField, std::string(kSignature) + std::string(16, ' '));
  struct Case {
    std::string first32;
    bool accepted;
  };
  const Case cases[] = {
      {std::string(kSignatureField), true},
      {std::string(kSignature) + std::string(16, '\0'), true},  // padding is not checked
      {"QXBase  19990225xyz", true},
      {"QXBase 19990225                 ", false},  // one space only
      {"qxbase  19990225                ", false},
      {"QXBase  1999022", false},
      {"", false},
  };
  // The comparison is case-sensitive and ends with the date: whatever follows it is ignored, and
  // text even one character short fails.
  for (const auto& c : cases) EXPECT_EQ(IsDatabaseSignature(c.first32), c.accepted) << c.first32;
}

TEST(QXBFormat, BlockHeaderIsFourLittleEndianWordsInFileOrder) {
  const TQXBRec rec{128, 0x01020304, 256, -1, "data"};
  std::array<char, kBlockHeaderSize> bytes{};
  EncodeBlockHeader(rec, bytes.data());
  // Each word takes four bytes, low byte first, in the order PrevBlock, PrevRecord, NextRecord,
  // NextBlock: 0x01020304 is stored as 04 03 02 01, and -1 as four 0xFF bytes.
  const std::string expected("\x80\0\0\0\x04\x03\x02\x01\0\x01\0\0\xFF\xFF\xFF\xFF", 16);
  EXPECT_EQ(std::string(bytes.data(), bytes.size()), expected);

  TQXBRec back;
  back.Data = "kept";
  DecodeBlockHeader(bytes.data(), back);
  EXPECT_EQ(back.PrevBlock, 128);
  EXPECT_EQ(back.PrevRecord, 0x01020304);
  EXPECT_EQ(back.NextRecord, 256);
  EXPECT_EQ(back.NextBlock, -1);
  EXPECT_EQ(back.Data, "kept");  // the data is not part of the header
}

TEST(QXBFormat, Int32RoundTripsAtTheLimits) {
  for (const std::int32_t value :
       {0, 1, 127, 128, 255, 256, 0x7FFFFF80, INT32_MAX, INT32_MIN, -2}) {
    char bytes[4] = {};
    StoreInt32LE(value, bytes);
    EXPECT_EQ(LoadInt32LE(bytes), value);
  }
  const char stored[4] = {'\x30', '\x01', '\0', '\0'};
  // 0x30 + 0x01 * 256 = 304.
  EXPECT_EQ(LoadInt32LE(stored), 304);
}

TEST(QXBFormat, EngineCodesAreSingleCyrillicLetters) {
  EXPECT_STREQ(kFieldCode, "\xCA");
  EXPECT_STREQ(kFieldClaim, "\xC2");
  EXPECT_STREQ(kFieldEdit, "\xC8");
  EXPECT_STREQ(kFieldBusy, "\xC7");
  EXPECT_STREQ(kFieldCodeName, "\xCA\xEE\xE4");
  EXPECT_STREQ(kFieldBusyName, "\xC7\xE0\xED\xFF\xF2\xEE\xF1\xF2\xFC");
}

}  // namespace
}  // namespace qx
