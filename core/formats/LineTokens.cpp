/*
 * Cuts one line into words from left to right, each with the place where it starts, and stops with
 * a FormatError at the first word that breaks a bound.
 */
#include "LineTokens.h"

#include "GraphFormat.h"
#include "HungarianNumbers.h"

namespace grafok::formats {

std::vector<Token> lineTokens(std::string_view line, std::int64_t lineNumber)
{
    std::vector<Token> tokens;
    std::size_t p = 0;
    while (p < line.size()) {
        if (line[p] == ' ' || line[p] == '\t') {
            ++p;
            continue;
        }
        // The column counts bytes from 1; for a quoted word it is that of the opening quote.
        Token token{{}, {lineNumber, std::int64_t(p) + 1}, line[p] == '"'};
        if (token.quoted) {
            // There is no escape: the next quote ends the word, and text right after it starts
            // another, so "a"b gives a and b.
            const std::size_t end = line.find('"', p + 1);
            if (end == std::string_view::npos)
                throw FormatError(lineNumber, token.place.column, "lezáratlan idézőjel");
            token.text = std::string(line.substr(p + 1, end - p - 1));
            p = end + 1;
        } else {
            std::size_t end = p;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t')
                ++end;
            token.text = std::string(line.substr(p, end - p));
            p = end;
        }
        if (token.text.size() > kMaxIdBytes)
            throw FormatError(lineNumber, token.place.column, "túl hosszú szó");
        if (tokens.size() >= kMaxLineValues)
            throw FormatError(lineNumber, token.place.column,
                              "túl sok érték egy sorban: legfeljebb " + groupedNumber(kMaxLineValues));
        tokens.push_back(std::move(token));
    }
    return tokens;
}

} // namespace grafok::formats
