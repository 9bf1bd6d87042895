#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace grafok {

// Longest text the number rule looks at; a longer one is never a number.
constexpr std::size_t kMaxNumberLength = 255;

// Turns a text into a signed 32-bit integer: leading blanks and tabs, an
// optional sign, an optional base prefix ($, 0x, 0X for 16, % for 2, & for 8)
// and nothing but digits of that base up to the end.  Decimal values must fit
// the signed range; prefixed values may use all 32 bits, read as two's
// complement before the sign applies.
std::optional<std::int32_t> parseInteger(std::string_view text);

// The canonical decimal text: digits, a leading '-' when negative.
std::string formatInteger(std::int32_t value);
// The same written into `digits`, for loops over millions of values.
using IntDigits = char[12]; // "-2147483648"
std::string_view formatInteger(std::int32_t value, IntDigits &digits);

// True when `text` is exactly formatInteger() of some value, which is then
// stored in `value`.  Such texts can be kept as plain integers.
bool parsePlainDecimal(std::string_view text, std::int32_t &value);

} // namespace grafok
