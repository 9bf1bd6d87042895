/*
 * Turns text into 32-bit integers and back. parseInteger() is the lenient reader, taking leading
 * blanks, a sign and a base prefix, while parsePlainDecimal() takes only the spelling that
 * formatInteger() would write. Both readers refuse values out of range instead of wrapping or
 * clamping them.
 */
#include "NumberRule.h"

#include <charconv>

namespace grafok {

namespace {

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Above every base, so the caller's one comparison refuses both strangers and digits too large
    // for the base.
    return 99;
}

} // namespace

std::optional<std::int32_t> parseInteger(std::string_view text)
{
    if (text.size() > kMaxNumberLength)
        return std::nullopt;

    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    unsigned base = 10;
    if (i < text.size()) {
        const char c = text[i];
        // The prefix comes after the sign: "-$10" is -16, but "$-10" fails at the '-'.
        if (c == '$') {
            base = 16;
            ++i;
        } else if (c == '%') {
            base = 2;
            ++i;
        } else if (c == '&') {
            base = 8;
            ++i;
        } else if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            base = 16;
            i += 2;
        }
    }

    // No digits followed: "", "-", "$" and "0x" all end here.
    if (i == text.size())
        return std::nullopt;

    // Decimal stops at 2147483648 (only valid after '-'); prefixed numbers
    // may use the whole unsigned 32-bit range.
    const std::uint64_t limit = base == 10 ? (negative ? 2147483648ULL : 2147483647ULL) : 4294967295ULL;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i]);
        if (d >= static_cast<int>(base))
            return std::nullopt;
        magnitude = magnitude * base + static_cast<unsigned>(d);
        // Checked after each digit, so the next step starts from at most 4294967295 and cannot
        // overflow 64 bits, however many leading zeros there are.
        if (magnitude > limit)
            return std::nullopt;
    }

    // Two's complement reinterpretation, then the sign; all in unsigned
    // arithmetic so that -2147483648 and $80000000 need no overflow.
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    // "$FFFFFFFF" gives -1, and "-$FFFFFFFF" gives 0 - 4294967295 = 1 modulo 2^32.
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

// The result points into `digits` and is valid only as long as that buffer is left alone.
std::string_view formatInteger(std::int32_t value, IntDigits &digits)
{
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string_view(digits, std::size_t(end - digits));
}

std::string formatInteger(std::int32_t value)
{
    IntDigits digits;
    return std::string(formatInteger(value, digits));
}

bool parsePlainDecimal(std::string_view text, std::int32_t &value)
{
    // The longest value, "-2147483648", has 11 characters.
    if (text.empty() || text.size() > 11)
        return false;
    const char *first = text.data();
    const char *last = first + text.size();
    const bool negative = *first == '-';
    const char *digits = negative ? first + 1 : first;
    // No leading zeros (but "0" itself), no "-0", no '+'.
    if (digits == last || *digits < '0' || *digits > '9')
        return false;
    if (*digits == '0' && (last - digits > 1 || negative))
        return false;
    std::int32_t parsed = 0;
    const auto result = std::from_chars(first, last, parsed);
    // Refuses values beyond 32 bits, such as "2147483648", and anything after the digits; `value`
    // is then left as it was.
    if (result.ec != std::errc() || result.ptr != last)
        return false;
    value = parsed;
    return true;
}

} // namespace grafok
