/*
 * Tests TD_Class, a date and time packed into six bytes, through its setters, getters, byte form,
 * comparison, formatting, clock reading and millisecond carry. StampOf builds a stamp by setting
 * every field of a LocalDateTime, and FieldsOf reads the fields back. ExpectFields compares field
 * by field, so a failure names the field that differs. Most tests build their input with StampOf
 * and check the result with ExpectFields or ToBytes.
 */
#include "services/DateStamp.h"

#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace qx {
namespace {

// Sets every field from year down to millisecond. The order is safe because each setter replaces
// only its own bits, as SettersReplaceOnlyTheirBits checks.
TD_Class StampOf(const LocalDateTime& t) {
  TD_Class stamp;
  stamp.SetYear(t.year);
  stamp.SetMonth(t.month);
  stamp.SetDay(t.day);
  stamp.SetHour(t.hour);
  stamp.SetMinute(t.minute);
  stamp.SetSecond(t.second);
  stamp.SetMillisecond(t.millisecond);
  return stamp;
}

// The aggregate order is year first, so each getter fills the LocalDateTime member of the same
// name.
LocalDateTime FieldsOf(const TD_Class& stamp) {
  return {stamp.Year(),   stamp.Month(),  stamp.Day(),        stamp.Hour(),
          stamp.Minute(), stamp.Second(), stamp.Millisecond()};
}

void ExpectFields(const TD_Class& stamp, const LocalDateTime& t) {
  const LocalDateTime got = FieldsOf(stamp);
  EXPECT_EQ(got.year, t.year);
  EXPECT_EQ(got.month, t.month);
  EXPECT_EQ(got.day, t.day);
  EXPECT_EQ(got.hour, t.hour);
  EXPECT_EQ(got.minute, t.minute);
  EXPECT_EQ(got.second, t.second);
  EXPECT_EQ(got.millisecond, t.millisecond);
}

TEST(DateStamp, ByteFormOfTheDatabaseHeader) {
  const TD_Class stamp = StampOf({2007, 11, 12, 14, 5, 9, 250});
  // The stamp must write exactly these six bytes. Reading the same bytes back must give the same
  // fields and a stamp that compares equal.
  EXPECT_EQ(stamp.ToBytes(), std::string("\x7D\x7B\x63\x85\x24\xFA", 6));

  TD_Class read;
  read.FromBytes(std::string("\x7D\x7B\x63\x85\x24\xFA", 6));
  ExpectFields(read, {2007, 11, 12, 14, 5, 9, 250});
  EXPECT_EQ(read.Compare(stamp), 0);
}

// FromBytes uses the first six bytes only. Shorter text is padded with zero bytes, longer text is
// cut, and empty text gives an empty stamp.
TEST(DateStamp, FromBytesPadsShortAndIgnoresLongText) {
  TD_Class stamp;
  stamp.FromBytes(std::string("\x7D\x7B\x63", 3));
  EXPECT_EQ(stamp.ToBytes(), std::string("\x7D\x7B\x63\x00\x00\x00", 6));
  stamp.FromBytes(std::string("\x01\x02\x03\x04\x05\x06\x07", 7));
  EXPECT_EQ(stamp.ToBytes(), std::string("\x01\x02\x03\x04\x05\x06", 6));
  stamp.FromBytes("");
  EXPECT_TRUE(stamp.IsEmpty());
}

TEST(DateStamp, SettersReplaceOnlyTheirBits) {
  // Each value is the largest its field can hold (2^12-1, 2^4-1, 2^5-1, 2^5-1, 2^6-1, 2^6-1,
  // 2^10-1). Together the fields use 12+4+5+5+6+6+10 = 48 bits, so every bit of the six bytes is
  // set.
  TD_Class stamp = StampOf({4095, 15, 31, 31, 63, 63, 1023});
  EXPECT_EQ(stamp.ToBytes(), std::string(6, '\xFF'));
  stamp.SetHour(0);
  // Zeroing the hour clears only the hour's bits, and every other field stays all ones.
  EXPECT_EQ(stamp.ToBytes(), std::string("\xFF\xFF\xF8\x3F\xFF\xFF", 6));
  stamp.SetHour(14);
  stamp.SetMillisecond(0);
  stamp.SetYear(2012);
  ExpectFields(stamp, {2012, 15, 31, 14, 63, 63, 0});
  stamp.SetMinute(64 + 5);  // wider than its six bits: cut, the hour keeps its value
  EXPECT_EQ(stamp.Minute(), 5);
  EXPECT_EQ(stamp.Hour(), 14);
  stamp.Clear();
  EXPECT_TRUE(stamp.IsEmpty());
  // A default-constructed stamp is empty, just like one after Clear.
  EXPECT_TRUE(TD_Class().IsEmpty());
}

// Covers an equal stamp, a later year, one more millisecond, an earlier day, an earlier month and
// a later minute.
TEST(DateStamp, CompareGoesWordByWordAsUnsigned) {
  const TD_Class base = StampOf({2012, 6, 15, 12, 30, 30, 500});
  struct Case {
    LocalDateTime other;
    int sign;  // of base.Compare(other)
  };
  const Case cases[] = {
      {{2012, 6, 15, 12, 30, 30, 500}, 0},
      {{2013, 1, 1, 0, 0, 0, 0}, -1},
      {{2012, 6, 15, 12, 30, 30, 501}, -1},
      {{2012, 6, 14, 23, 59, 59, 999}, 1},
      {{2012, 5, 31, 23, 59, 59, 999}, 1},
      {{2012, 6, 15, 12, 31, 0, 0}, -1},
      // Day 31 sets the top bit of the second word: still compared as a larger number.
      {{2012, 6, 31, 0, 0, 0, 0}, -1},
  };
  for (const auto& c : cases) {
    const int result = base.Compare(StampOf(c.other));
    // Reduces Compare's result to -1, 0 or 1, because only its sign is checked. Day and minute are
    // streamed so a failing case can be told apart.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.other.day << " " << c.other.minute;
  }
  // An empty stamp sorts before any stamp that has been set.
  EXPECT_LT(TD_Class().Compare(base), 0);
}

// Format takes the date separator, the text between date and time, the time separator and the
// millisecond separator. A '\0' separator is left out, and a '\0' millisecond separator also drops
// the milliseconds. Fields are zero-padded: four digits for the year, three for milliseconds (50
// gives 050) and two for the rest.
TEST(DateStamp, FormatLeavesOutZeroSeparators) {
  const TD_Class stamp = StampOf({2007, 11, 2, 4, 5, 9, 50});
  EXPECT_EQ(stamp.Format('.', " ", ':', '.'), "2007.11.02 04:05:09.050");
  EXPECT_EQ(stamp.Format('\0', " ", ':', '.'), "20071102 04:05:09.050");
  EXPECT_EQ(stamp.Format('-', "T", '\0', '\0'), "2007-11-02T040509");
  EXPECT_EQ(TD_Class().Format('.', " ", ':', '\0'), "0000.00.00 00:00:00");
}

TEST(DateStamp, SetNowAndAssign) {
  // A fixed clock is installed, and the empty function restores the normal clock right after
  // SetNow so the fixed time does not reach later tests.
  SetClockForTests([] { return LocalDateTime{2015, 11, 23, 23, 59, 58, 7}; });
  TD_Class now;
  now.SetNow();
  SetClockForTests({});
  ExpectFields(now, {2015, 11, 23, 23, 59, 58, 7});

  TD_Class copy;
  // The copy made by Assign must compare equal and have identical bytes.
  copy.Assign(now);
  EXPECT_EQ(copy.Compare(now), 0);
  EXPECT_EQ(copy.ToBytes(), now.ToBytes());
}

// One millisecond is added to each case. The cases check carries into the second, minute and hour,
// across a leap and a common February, a 30-day month and the year end.
TEST(DateStamp, AddMillisecondCarriesUpToTheYear) {
  struct Case {
    LocalDateTime from;
    LocalDateTime to;
  };
  const Case cases[] = {
      {{2012, 3, 4, 5, 6, 7, 8}, {2012, 3, 4, 5, 6, 7, 9}},
      {{2012, 3, 4, 5, 6, 7, 999}, {2012, 3, 4, 5, 6, 8, 0}},
      {{2012, 3, 4, 5, 59, 59, 999}, {2012, 3, 4, 6, 0, 0, 0}},
      {{2012, 2, 28, 23, 59, 59, 999}, {2012, 2, 29, 0, 0, 0, 0}},
      {{2011, 2, 28, 23, 59, 59, 999}, {2011, 3, 1, 0, 0, 0, 0}},
      {{2012, 4, 30, 23, 59, 59, 999}, {2012, 5, 1, 0, 0, 0, 0}},
      {{2012, 12, 31, 23, 59, 59, 999}, {2013, 1, 1, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    TD_Class stamp = StampOf(c.from);
    // Kept so the test can check that the stamp grew.
    const TD_Class before = stamp;
    stamp.AddMillisecond();
    ExpectFields(stamp, c.to);
    EXPECT_GT(stamp.Compare(before), 0);
  }
}

}  // namespace
}  // namespace qx
