// The record's times as text (ISO 8601 UTC) and as local calendar days.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillow {

// "2027-01-05T10:20:00Z".
std::string isoUtc(std::int64_t seconds);
// The times the record takes: the years 0000 to 9999, so that every sum of a time and an
// interval of the schedule stays far inside 64 bits.
inline constexpr std::int64_t kEarliestRecordTime = -62167219200;  // 0000-01-01T00:00:00Z
inline constexpr std::int64_t kLatestRecordTime = 253402300799;    // 9999-12-31T23:59:59Z
// The seconds of "2027-01-05T10:20:00Z" (a date that is on the calendar) or of a plain count of
// seconds ("-5", "1798453200"), within the range above; nothing otherwise.
std::optional<std::int64_t> parseIsoUtc(const std::string& text);
// The local calendar day (TZ) of a time, counted from 1970-01-01.
std::int64_t localDay(std::int64_t seconds);

}  // namespace quillow
