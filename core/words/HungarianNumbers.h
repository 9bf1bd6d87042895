#pragma once

#include <cstdint>
#include <string>

// How the program's Hungarian texts write numbers: grouped by thousands and
// with the article their sound takes.
namespace grafok {

// "1 000 000", "32 768", "-12 345": numbers of five digits or more in
// groups of three, parted by a space; shorter ones ("1000") as they are.
std::string groupedNumber(std::int64_t number);

// True before a number said with a vowel first: egy, öt, ezer, egymillió
// (1, 5, 50, 1000, 1234, 5 000 000), not tíz, száz, nulla or mínusz.
bool takesAz(std::int64_t number);

// "a 13." / "az 1.": the ordinal with its article, as in "a 13. sorban".
std::string theOrdinal(std::int64_t number);

// The text with its first letter (an "a" or "az") a capital.
std::string capital(std::string text);

} // namespace grafok
