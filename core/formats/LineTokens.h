#pragma once

#include "PointIds.h"

#include <string>
#include <string_view>
#include <vector>

namespace grafok::formats {

struct Token
{
    std::string text;
    TextPlace place;
    bool quoted = false;
};

// The words of one line, split at blanks; a word in double quotes keeps its
// blanks.  Throws FormatError for an unclosed quote or a word past
// kMaxIdBytes.
std::vector<Token> lineTokens(std::string_view line, std::int64_t lineNumber);

// Calls `take(line, number)` for each line of `text`, without its line end.
template<typename Take>
void forEachLine(std::string_view text, Take take)
{
    std::int64_t number = 0;
    std::size_t p = 0;
    while (p < text.size()) {
        ++number;
        std::size_t end = text.find('\n', p);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(p, end - p);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        take(line, number);
        p = end + 1;
    }
}

} // namespace grafok::formats
