#pragma once

#include <cstdint>
#include <string>

// The little of Hungarian grammar the steps' sentences need.
namespace grafok::algo {

// "a 3. pont", "az 1. pont": the article by how the number sounds.
std::string thePoint(std::int64_t point, bool capitalized = false);
// True before a number said with a vowel first: egy, öt, ezer, egymillió.
bool takesAz(std::int64_t number);
// "az 5." / "a 3.": the ordinal with its article.
std::string theOrdinal(std::int64_t number);
// The number with the suffix "-ra/-re" (onto) or "-ról/-ről" (from), by the
// vowels of its last word: "5-re", "3-ról".
std::string onto(std::int64_t number);
std::string from(std::int64_t number);
// The text with its first letter (an "a" or "az") a capital.
std::string capital(std::string text);

} // namespace grafok::algo
