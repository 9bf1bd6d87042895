/*
 * Turns the counts on a file's first line into its cell block; at() throws when one is missing.
 */
#include "FileFormat.h"

namespace grafok {

CellBlock FileFormat::blockFor(const std::vector<std::int32_t> &counts) const
{
    switch (kind) {
    case Kind::Matrix:
        return {counts.at(0), counts.at(0)};
    case Kind::List:
        return {counts.at(1), counts.at(0)};
    case Kind::Edges:
        break;
    }
    return {3, counts.at(0)};
}

} // namespace grafok
