#include "HungarianWords.h"

namespace grafok::algo {

namespace {

// The number's last word as it is said, and its place value.
bool soundsBack(std::int64_t number)
{
    if (number < 0)
        number = -number;
    if (number == 0)
        return true; // nulla
    int place = 0;
    while (number % 10 == 0) {
        number /= 10;
        ++place;
    }
    const int digit = int(number % 10);
    if (place >= 6)
        return true; // millió, milliárd
    if (place >= 3)
        return false; // ezer
    if (place == 2)
        return true; // száz
    if (place == 1)
        return digit == 2 || digit == 3 || digit == 6 || digit == 8; // húsz, harminc, hatvan, nyolcvan
    return digit == 3 || digit == 6 || digit == 8; // három, hat, nyolc
}

} // namespace

std::string thePoint(std::int64_t point, bool capitalized)
{
    const std::string text = (takesAz(point) ? "az " : "a ") + std::to_string(point) + ". pont";
    return capitalized ? capital(text) : text;
}

std::string onto(std::int64_t value)
{
    return std::to_string(value) + (soundsBack(value) ? "-ra" : "-re");
}

std::string from(std::int64_t value)
{
    return std::to_string(value) + (soundsBack(value) ? "-ról" : "-ről");
}

} // namespace grafok::algo
