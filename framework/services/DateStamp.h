#pragma once
// TD_Class: a date and time to the millisecond in three 16-bit words. It is the modification
// stamp of a database file, stored there as its 6-byte form (each word high byte first, in
// word order), and the time of every log line.
//
//   word 0: year (bits 15..4, 0..4095), month (bits 3..0)
//   word 1: day (bits 15..11), hour (bits 10..6), minute (bits 5..0)
//   word 2: second (bits 15..10), millisecond (bits 9..0)
//
// The all-zero stamp stands for no time at all.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

class TD_Class {
 public:
  TD_Class() = default;  // all zero

  void Clear() { words_ = {}; }
  bool IsEmpty() const { return words_ == Words{}; }
  // The current local date and time (the clock of platform/Clock.h).
  void SetNow();
  // The stamp one millisecond later, carried through seconds up to the year.
  void AddMillisecond();

  // Each setter replaces only its own bits; a value wider than its field is cut to the field.
  void SetYear(int value);
  void SetMonth(int value);
  void SetDay(int value);
  void SetHour(int value);
  void SetMinute(int value);
  void SetSecond(int value);
  void SetMillisecond(int value);
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;

  // Word by word as unsigned numbers, first word first: negative, 0 or positive.
  int Compare(const TD_Class& other) const;
  void Assign(const TD_Class& other) { words_ = other.words_; }

  // The byte form: FromBytes pads a shorter text with byte 0 and ignores bytes past the sixth.
  void FromBytes(std::string_view bytes);
  std::string ToBytes() const;

  // yyyy<dateSep>mm<dateSep>dd<middle>hh<timeSep>nn<timeSep>ss, then, unless msChar is 0,
  // msChar and the milliseconds as three digits. A separator given as character 0 is left out:
  // ('.', " ", ':', '.') gives "yyyy.mm.dd hh:nn:ss.zzz", (0, " ", ':', '.') the log's
  // "yyyymmdd hh:nn:ss.zzz".
  std::string Format(char dateSep, std::string_view middle, char timeSep, char msChar) const;

 private:
  using Words = std::array<std::uint16_t, 3>;

  Words words_{};
};

}  // namespace qx
