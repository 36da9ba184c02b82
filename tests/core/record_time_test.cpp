// The record's times as text: what a given time may be, and the range every time stays in.
#include "record/record_time.h"

#include <gtest/gtest.h>

namespace quillow {
namespace {

TEST(RecordTime, TimesThatAreOnTheCalendarAndInRangeAreRead) {
  const struct {
    const char* text;
    std::optional<std::int64_t> seconds;
  } cases[] = {
      {"2027-01-05T10:20:00Z", 1799144400},
      {"1970-01-01T00:00:00Z", 0},
      {"2028-02-29T23:59:59Z", 1835481599},
      {"0000-01-01T00:00:00Z", kEarliestRecordTime},
      {"9999-12-31T23:59:59Z", kLatestRecordTime},
      {"1799144400", 1799144400},
      {"-86400", -86400},
      // Not on the calendar, or not in the shape.
      {"2027-02-31T00:00:00Z", std::nullopt},
      {"2027-02-29T00:00:00Z", std::nullopt},
      {"2027-13-01T00:00:00Z", std::nullopt},
      {"2027-01-05T24:00:00Z", std::nullopt},
      {"2027-01-05T10:60:00Z", std::nullopt},
      {"2027-01-05T10:20:60Z", std::nullopt},
      {"2027-01-05T10:20:00", std::nullopt},
      {"2027-1-5T10:20:00Z", std::nullopt},
      {"-027-01-05T10:20:00Z", std::nullopt},
      {"2027-01-05 10:20:00Z", std::nullopt},
      {"tomorrow", std::nullopt},
      {"", std::nullopt},
      {" 5", std::nullopt},
      {"+5", std::nullopt},
      {"5s", std::nullopt},
      // Out of the range, and past what 64 bits hold.
      {"253402300800", std::nullopt},
      {"-62167219201", std::nullopt},
      {"9223372036854775807", std::nullopt},
      {"-9223372036854775808", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseIsoUtc(c.text), c.seconds) << '"' << c.text << '"';
}

TEST(RecordTime, TheEndsOfTheRangeReadBackAsTheyAreWritten) {
  for (const std::int64_t seconds : {kEarliestRecordTime, std::int64_t{0}, kLatestRecordTime}) {
    EXPECT_EQ(parseIsoUtc(isoUtc(seconds)), seconds) << isoUtc(seconds);
  }
}

// Before 1970 a time's day is the one it falls in, not the one nearer 1970; and the years past
// what a 32-bit time_t holds are the calendar's as any other.
TEST(RecordTime, TimesAreWrittenAsTheirUtcCalendarText) {
  const struct {
    std::int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "1970-01-01T00:00:00Z"},
      {-1, "1969-12-31T23:59:59Z"},
      {-86401, "1969-12-30T23:59:59Z"},
      {1799144400, "2027-01-05T10:20:00Z"},
      {951825600, "2000-02-29T12:00:00Z"},
      {-2208988801, "1899-12-31T23:59:59Z"},
      {2147483648, "2038-01-19T03:14:08Z"},
      {4107542399, "2100-02-28T23:59:59Z"},
      {4107542400, "2100-03-01T00:00:00Z"},
      {kEarliestRecordTime, "0000-01-01T00:00:00Z"},
      {kEarliestRecordTime + 86400 * 59, "0000-02-29T00:00:00Z"},
      {kLatestRecordTime, "9999-12-31T23:59:59Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(isoUtc(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace quillow
