/*
 * Turns UTF-8 text into LaTeX source in one pass from left to right. Leading blanks become an
 * indent first. After that each position is tried as a special character, then as a listed symbol,
 * and otherwise its byte is copied unchanged.
 */
#include "LatexText.h"

#include <array>
#include <utility>

namespace grafok::formats {

namespace {

// The symbols beyond the Hungarian letters that the program's own texts
// use; inputenc stops at any other.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kSymbols = {{
    {"→", "$\\to$"},
    {"←", "$\\leftarrow$"},
    {"–", "--"},
    {"—", "---"},
    {"−", "$-$"},
    {"≥", "$\\geq$"},
    {"≤", "$\\leq$"},
    {"≠", "$\\neq$"},
    {"∞", "$\\infty$"},
    {"„", ",,"},
    {"”", "''"},
    {"…", "\\dots{}"},
    {"²", "\\textsuperscript{2}"},
    {"³", "\\textsuperscript{3}"},
    {"×", "$\\times$"},
    {"·", "$\\cdot$"},
    {"\u00a0", "~"},
}};

// An empty result means the character needs no quoting, which the caller tests for, so no case may
// return an empty text.
std::string_view special(char c)
{
    switch (c) {
    case '\\':
        return "\\textbackslash{}";
    case '{':
        return "\\{";
    case '}':
        return "\\}";
    case '$':
        return "\\$";
    case '&':
        return "\\&";
    case '#':
        return "\\#";
    case '%':
        return "\\%";
    case '_':
        return "\\_";
    case '^':
        return "\\^{}";
    case '~':
        return "\\~{}";
    case '<':
        return "$<$";
    case '>':
        return "$>$";
    case '|':
        return "$|$";
    case '"':
        return "''";
    }
    return {};
}

} // namespace

std::string latexText(std::string_view text)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    // Half an em per blank, rounded down to whole ems: 4 or 5 blanks give 2em, a single one 0em.
    if (at > 0)
        out += "\\hspace*{" + std::to_string(at / 2) + "em}";
    while (at < text.size()) {
        const char c = text[at];
        if (const std::string_view quoted = special(c); !quoted.empty()) {
            out += quoted;
            ++at;
            continue;
        }
        bool symbol = false;
        // Matching by bytes cannot hit the middle of a character: every symbol starts with a UTF-8
        // lead byte, never a continuation byte.
        for (const auto &[from, to] : kSymbols) {
            if (text.compare(at, from.size(), from) == 0) {
                out += to;
                at += from.size();
                symbol = true;
                break;
            }
        }
        if (!symbol)
            out += text[at++];
    }
    return out;
}

} // namespace grafok::formats
