// Code-page-437 bytes as UTF-8 text, converted through the system's iconv.
#pragma once

#include <cstdint>
#include <string>

namespace quillow {

// The UTF-8 form of one code-page-437 byte. NUL is a blank; the other control bytes, which
// the conversion leaves as controls, are shown as their Unicode control pictures. Without a
// code-page-437 converter on the system, bytes above 127 read as "?".
const std::string& cp437Utf8(std::uint8_t byte);

// Whether the system's conversion was found (false: the "?" stand-ins are in use).
bool cp437ConversionAvailable();

}  // namespace quillow
