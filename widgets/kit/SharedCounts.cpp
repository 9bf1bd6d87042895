/*
 * Defines three namespace-scope counts starting at 5, separate from SharedCounts' members.
 */
#include "SharedCounts.h"

std::int32_t PontSzam = 5;
std::int32_t MaxElSzam = 5;
std::int32_t ElSzam = 5;
