#pragma once
// The bytes of a database file: its 48-byte header, the 16-byte header of every block, and the
// field codes the engine itself gives meaning to. Pure data and conversions; no file access.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Cp1251.h"

namespace qx {

// File header (offset 0): signature, block size, reserved int32, stamp, reserved byte, hold byte.
inline constexpr std::string_view kSignature = "QXBase  19990225";
// The signature as written: padded with spaces to its 32-byte field.
inline constexpr std::string_view kSignatureField = "QXBase  19990225                ";
inline constexpr int kSignatureSize = 32;
inline constexpr int kBlockSizeOffset = 32;
inline constexpr int kStampOffset = 40;
inline constexpr int kStampSize = 6;
inline constexpr int kHoldByteOffset = 47;
inline constexpr int kHeaderSize = 48;
static_assert(kSignatureField.size() == kSignatureSize);

// Hold byte: free, or held by the program that has the file open. Any other value also means
// held, with a retry after that many seconds.
inline constexpr unsigned char kHoldFree = 0;
inline constexpr unsigned char kHoldHeld = 255;

// Block size: 128 in every file this system creates; the value read from a file is clamped.
inline constexpr int kDefaultRecordSize = 128;
inline constexpr int kMinRecordSize = 32;
inline constexpr int kMaxRecordSize = 256;

constexpr int ClampRecordSize(std::int32_t read) {
  return read < kMinRecordSize ? kMinRecordSize : read > kMaxRecordSize ? kMaxRecordSize : read;
}

// Programs lock the byte at file offset 2^31, so data ends before it: the largest block area,
// whole blocks whose positions a 32-bit signed word holds.
inline constexpr std::int64_t kLockByteOffset = std::int64_t{1} << 31;
constexpr std::int32_t MaxAreaSize(std::int32_t recordSize) {
  return static_cast<std::int32_t>((kLockByteOffset - kHeaderSize) / recordSize * recordSize);
}

// A file is a database file when its first 32 bytes begin with the signature; the padding after
// it is not checked.
constexpr bool IsDatabaseSignature(std::string_view first32) {
  return first32.starts_with(kSignature);
}

// Engine field codes and the names the field dictionary record gives them.
inline constexpr const char* kFieldCode = "К"_cp;   // card code, the key of every card file
inline constexpr const char* kFieldClaim = "В"_cp;  // claim counter
inline constexpr const char* kFieldEdit = "И"_cp;   // edit counter: the card's edit lock
inline constexpr const char* kFieldBusy = "З"_cp;   // busy counter
inline constexpr const char* kFieldCodeName = "Код"_cp;
inline constexpr const char* kFieldClaimName = "Востребованность"_cp;
inline constexpr const char* kFieldEditName = "Исправление"_cp;
inline constexpr const char* kFieldBusyName = "Занятость"_cp;

// One block in memory: its four header words (positions in the block area) and its data bytes.
struct TQXBRec {
  std::int32_t PrevBlock = 0;   // previous block of the chain; 0 in a chain's first block
  std::int32_t PrevRecord = 0;  // in a record's first block: the previous record's first block
  std::int32_t NextRecord = 0;  // in a record's first block and in block 0: the next record
  std::int32_t NextBlock = 0;   // next block of the chain; 0 at its end
  std::string Data;             // a slice of the record stream (padded with 0 bytes on disk)
};

inline constexpr int kBlockHeaderSize = 16;

// Little-endian 32-bit integers, as every integer of the file is stored.
constexpr void StoreInt32LE(std::int32_t value, char* out) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

constexpr std::int32_t LoadInt32LE(const char* in) {
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(in[i]);
  return static_cast<std::int32_t>(bits);
}

// The 16-byte block header: PrevBlock, PrevRecord, NextRecord, NextBlock. Data is not touched.
constexpr void EncodeBlockHeader(const TQXBRec& rec, char* out) {
  StoreInt32LE(rec.PrevBlock, out);
  StoreInt32LE(rec.PrevRecord, out + 4);
  StoreInt32LE(rec.NextRecord, out + 8);
  StoreInt32LE(rec.NextBlock, out + 12);
}

constexpr void DecodeBlockHeader(const char* in, TQXBRec& rec) {
  rec.PrevBlock = LoadInt32LE(in);
  rec.PrevRecord = LoadInt32LE(in + 4);
  rec.NextRecord = LoadInt32LE(in + 8);
  rec.NextBlock = LoadInt32LE(in + 12);
}

}  // namespace qx
