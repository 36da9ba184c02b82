// The record's times as text (ISO 8601 UTC) and as local calendar days.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillow {

// "2027-01-05T10:20:00Z".
std::string isoUtc(std::int64_t seconds);
// The seconds of "2027-01-05T10:20:00Z" (or of a plain count of seconds), nothing otherwise.
std::optional<std::int64_t> parseIsoUtc(const std::string& text);
// The local calendar day (TZ) of a time, counted from 1970-01-01; and that day's "2027-01-05".
std::int64_t localDay(std::int64_t seconds);
std::string dayText(std::int64_t day);
// The UTC time at which the local day `day` begins.
std::int64_t localDayStart(std::int64_t day);

}  // namespace quillow
