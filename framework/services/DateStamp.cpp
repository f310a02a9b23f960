/*
 * Packs a date and time into three 16-bit words through a table of Field descriptors. Get and Set
 * mask a field out of or into its word, and every accessor, AddMillisecond and SetNow go through
 * them. The fields lie from most to least significant, so Compare orders stamps by plain word
 * comparison, and ToBytes and FromBytes move the words high byte first.
 */
#include "services/DateStamp.h"

#include "platform/Clock.h"
#include "services/Numbers.h"
#include "services/QXDate.h"

namespace qx {
namespace {

// Where a field lives in the three words, and the range it counts through.
struct Field {
  // word picks one of the three words, shift is the field's lowest bit and bits is its width.
  // first and last bound the values that AddMillisecond counts through.
  int word;
  int shift;
  int bits;
  int first;
  int last;
  bool lastIsMonthLength = false;  // the day: its last value depends on year and month
};

constexpr Field kYear{0, 4, 12, 0, 4095};
constexpr Field kMonth{0, 0, 4, 1, 12};
constexpr Field kDay{1, 11, 5, 1, 31, true};
constexpr Field kHour{1, 6, 5, 0, 23};
constexpr Field kMinute{1, 0, 6, 0, 59};
constexpr Field kSecond{2, 10, 6, 0, 59};
constexpr Field kMillisecond{2, 0, 10, 0, 999};

constexpr unsigned Mask(const Field& field) {
  // For the day, with 5 bits at shift 11, the mask is 31 << 11 = 0xF800.
  return ((1u << field.bits) - 1) << field.shift;
}

int Get(const std::array<std::uint16_t, 3>& words, const Field& field) {
  return static_cast<int>((words[field.word] & Mask(field)) >> field.shift);
}

void Set(std::array<std::uint16_t, 3>& words, const Field& field, int value) {
  // Bits of the value above the field width are dropped by the mask, and the other fields of the
  // word are kept: SetMonth(17) stores 1.
  const unsigned bits = (static_cast<unsigned>(value) << field.shift) & Mask(field);
  words[field.word] = static_cast<std::uint16_t>((words[field.word] & ~Mask(field)) | bits);
}

// A separator character, or nothing for character 0.
std::string Separator(char ch) {
  return ch == '\0' ? std::string() : std::string(1, ch);
}

}  // namespace

void TD_Class::SetNow() {
  const LocalDateTime now = NowLocal();  // the seven fields cover every bit of the words
  SetYear(now.year);
  SetMonth(now.month);
  SetDay(now.day);
  SetHour(now.hour);
  SetMinute(now.minute);
  SetSecond(now.second);
  SetMillisecond(now.millisecond);
}

void TD_Class::AddMillisecond() {
  // Fields run from least to most significant. A field below its last value is incremented and the
  // walk stops; a field at its last value returns to first and carries. 31 Dec 2020 23:59:59.999
  // becomes 1 Jan 2021 00:00:00.000.
  for (const Field* field : {&kMillisecond, &kSecond, &kMinute, &kHour, &kDay, &kMonth, &kYear}) {
    const int value = Get(words_, *field);
    // The day's limit is read before month and year change, so it is the length of the month being
    // left.
    const int last = field->lastIsMonthLength ? DaysInMonth(Year(), Month()) : field->last;
    if (value < last) {
      Set(words_, *field, value + 1);
      return;
    }
    Set(words_, *field, field->first);
  }
}

void TD_Class::SetYear(int value) {
  Set(words_, kYear, value);
}
void TD_Class::SetMonth(int value) {
  Set(words_, kMonth, value);
}
void TD_Class::SetDay(int value) {
  Set(words_, kDay, value);
}
void TD_Class::SetHour(int value) {
  Set(words_, kHour, value);
}
void TD_Class::SetMinute(int value) {
  Set(words_, kMinute, value);
}
void TD_Class::SetSecond(int value) {
  Set(words_, kSecond, value);
}
void TD_Class::SetMillisecond(int value) {
  Set(words_, kMillisecond, value);
}
int TD_Class::Year() const {
  return Get(words_, kYear);
}
int TD_Class::Month() const {
  return Get(words_, kMonth);
}
int TD_Class::Day() const {
  return Get(words_, kDay);
}
int TD_Class::Hour() const {
  return Get(words_, kHour);
}
int TD_Class::Minute() const {
  return Get(words_, kMinute);
}
int TD_Class::Second() const {
  return Get(words_, kSecond);
}
int TD_Class::Millisecond() const {
  return Get(words_, kMillisecond);
}

int TD_Class::Compare(const TD_Class& other) const {
  for (std::size_t i = 0; i < words_.size(); ++i) {
    // The first differing word decides. The year sits highest in word 0 and the milliseconds
    // lowest in word 2, so the order is chronological.
    if (words_[i] != other.words_[i]) return words_[i] < other.words_[i] ? -1 : 1;
  }
  return 0;
}

void TD_Class::FromBytes(std::string_view bytes) {
  const auto byte = [&](std::size_t i) -> unsigned {
    return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
  };
  for (std::size_t w = 0; w < words_.size(); ++w) {
    words_[w] = static_cast<std::uint16_t>(byte(2 * w) << 8 | byte(2 * w + 1));
  }
}

std::string TD_Class::ToBytes() const {
  std::string out;
  for (const std::uint16_t word : words_) {
    out.push_back(static_cast<char>(word >> 8));
    out.push_back(static_cast<char>(word & 0xFF));
  }
  return out;
}

std::string TD_Class::Format(char dateSep, std::string_view middle, char timeSep,
                             char msChar) const {
  const std::string date = Separator(dateSep);
  const std::string time = Separator(timeSep);
  std::string out = ZeroPadded(Year(), 4) + date + ZeroPadded(Month(), 2) + date +
                    ZeroPadded(Day(), 2) + std::string(middle) + ZeroPadded(Hour(), 2) + time +
                    ZeroPadded(Minute(), 2) + time + ZeroPadded(Second(), 2);
  if (msChar != '\0') out += msChar + ZeroPadded(Millisecond(), 3);
  return out;
}

}  // namespace qx
