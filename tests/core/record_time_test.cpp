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

}  // namespace
}  // namespace quillow
