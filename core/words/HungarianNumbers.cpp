/*
 * Works on the decimal text of a number, where the count of digits tells both the grouping and the
 * spoken beginning. The ordinal joins the article and the grouped digits.
 */
#include "HungarianNumbers.h"

namespace grafok {

std::string groupedNumber(std::int64_t number)
{
    const std::string digits = std::to_string(number);
    const std::size_t sign = number < 0 ? 1 : 0;
    const std::size_t length = digits.size() - sign;
    if (length < 5)
        return digits;
    std::string grouped = digits.substr(0, sign);
    for (std::size_t i = 0; i < length; ++i) {
        // A space goes where a multiple of three digits remains: "-12345" has length 5 without its
        // sign, so the space falls before i = 2.
        if (i > 0 && (length - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[sign + i];
    }
    return grouped;
}

bool takesAz(std::int64_t number)
{
    if (number <= 0)
        return false;
    const std::string digits = std::to_string(number);
    if (digits[0] == '5')
        return true;
    // egy, ezer, egymillió, ezermillió: a 1 that leads a group of three.
    return digits[0] == '1' && digits.size() % 3 == 1;
}

std::string theOrdinal(std::int64_t number)
{
    return (takesAz(number) ? "az " : "a ") + groupedNumber(number) + ".";
}

std::string capital(std::string text)
{
    // Text that doesn't start with a small "a" comes back unchanged.
    if (text.rfind("a", 0) == 0)
        text[0] = 'A';
    return text;
}

} // namespace grafok
