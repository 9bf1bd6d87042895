/*
 * Cuts DOT text into tokens one at a time, on the parser's demand. Each call to next() passes
 * blanks and comments, notes where the token starts, and picks a scanner by the first byte and up
 * to two bytes after it. The scanners share one read position and a line counter, so whichever of
 * them moves over a line end must record it, or later error places are off. Token texts are views
 * into the input, except for strings whose escapes were resolved, which live in a buffer that the
 * next such string overwrites.
 */
#include "DotLexer.h"

#include "GraphFormat.h"
#include "HungarianNumbers.h"

#include <utility>

namespace grafok::formats::dot {

namespace {

// Labels and tooltips are longer than names, but not without end.
constexpr std::size_t kMaxQuotedBytes = 64 * 1024;

// Bytes from 0x80 up count as letters, so UTF-8 names stay whole without being decoded.
bool isLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

// A keyword is a name of any case.
Kind keywordOf(std::string_view name)
{
    // The shortest keyword has 4 letters and the longest 8; this test also keeps the copy below
    // inside its 8-byte buffer.
    if (name.size() < 4 || name.size() > 8)
        return Kind::Atom;
    // Setting bit 0x20 turns an ASCII capital into its small letter, so most other names are
    // turned away before the copy and the comparisons.
    switch (name[0] | 0x20) {
    case 'n': case 'e': case 'g': case 'd': case 's':
        break;
    default:
        return Kind::Atom;
    }
    char lower[8];
    for (std::size_t i = 0; i < name.size(); ++i)
        lower[i] = char(name[i] >= 'A' && name[i] <= 'Z' ? name[i] - 'A' + 'a' : name[i]);
    const std::string_view word(lower, name.size());
    using namespace std::string_view_literals;
    for (const auto &[keyword, kind] : {std::pair{"node"sv, Kind::Node}, std::pair{"edge"sv, Kind::Edge},
                                        std::pair{"graph"sv, Kind::Graph}, std::pair{"digraph"sv, Kind::Digraph},
                                        std::pair{"strict"sv, Kind::Strict}, std::pair{"subgraph"sv, Kind::Subgraph}})
        if (word == keyword)
            return kind;
    return Kind::Atom;
}

} // namespace

// At most 40 bytes of a text for a message, not cut inside a character.
std::string shortened(std::string_view text)
{
    if (text.size() <= 40)
        return std::string(text);
    // Byte 40 is the first one dropped. If it continues a character (10xxxxxx), the cut moves back
    // to that character's first byte: a two-byte character at bytes 39 and 40 is left out whole
    // and 39 bytes remain. The ellipsis comes on top of the 40.
    std::size_t end = 40;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end)) + "…";
}

void Lexer::next(Token &token)
{
    // Most tokens stand after one blank or none.
    if (m_pos < m_text.size() && m_text[m_pos] == ' ')
        ++m_pos;
    if (m_pos < m_text.size() && isBlankOrComment(m_text[m_pos]))
        skipBlanks(false);
    const TextPlace at = here();
    // The caller hands in the same token again and again, so whatever the last one left must be
    // reset here; the string scanners later move contentPlace past the opening delimiter.
    token.place = at;
    token.contentPlace = at;
    token.owned = false;
    token.c = 0;
    if (m_pos >= m_text.size()) {
        token.kind = Kind::End;
        token.text = token.source = {};
        return;
    }
    const std::size_t start = m_pos;
    const auto c = static_cast<unsigned char>(m_text[m_pos]);
    // Gives 0 beyond the end of the text, which matches none of the bytes looked for, so lookahead
    // needs no bounds checks of its own.
    const auto after = [&](std::size_t i) {
        return m_pos + i < m_text.size() ? static_cast<unsigned char>(m_text[m_pos + i]) : 0;
    };
    if (isDigit(c)) {
        number();
        token.kind = Kind::Atom;
    } else if (isLetter(c)) {
        while (m_pos < m_text.size() && (isLetter(m_text[m_pos]) || isDigit(m_text[m_pos])))
            ++m_pos;
        token.kind = keywordOf(m_text.substr(start, m_pos - start));
    } else if ((c == '.' && isDigit(after(1)))
               || (c == '-' && (isDigit(after(1)) || (after(1) == '.' && isDigit(after(2)))))) {
        number();
        token.kind = Kind::Atom;
    } else if (c == '-' && (after(1) == '>' || after(1) == '-')) {
        // Until setDirected() is called neither pair is an operator. The pair of the other graph
        // kind is taken whole as a Char, so a message quotes both its bytes.
        token.kind = after(1) == m_edgeOp ? Kind::EdgeOp : Kind::Char;
        token.c = '-';
        m_pos += 2;
    } else if (c == '"') {
        quoted(token);
    } else if (c == '<') {
        html(token);
    } else {
        ++m_pos;
        token.kind = Kind::Char;
        token.c = char(c);
    }
    // Both from the one value: reading back the halves just stored as
    // one would stall the load.
    const std::string_view source = m_text.substr(start, m_pos - start);
    token.source = source;
    // Strings have already set their text without the delimiters; for the rest text and source are
    // the same.
    if (token.kind != Kind::Quoted && token.kind != Kind::Html)
        token.text = source;
    if (token.kind == Kind::Atom && source.size() > kMaxIdBytes)
        throw FormatError(token.place.line, token.place.column,
                          "túl hosszú szó: legfeljebb " + groupedNumber(kMaxIdBytes) + " bájt lehet");
}

// To be called while the closing brace is still the current token: next() would already reject a
// comment left open after it.
void Lexer::expectEnd()
{
    skipBlanks(true);
    if (m_pos < m_text.size()) {
        const TextPlace at = here();
        throw FormatError(at.line, at.column, "az első gráf után más is áll a fájlban; egy gráfot olvas a program");
    }
}

// Only a quick first test: '/' and 0xEF may also start something else, and then skipBlanks()
// leaves them where they are.
bool Lexer::isBlankOrComment(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '#' || c == '/' || c == '\xEF';
}

// Call it with the position still on the '\n', since the new line starts one byte later.
void Lexer::passLineBreak()
{
    ++m_line;
    m_lineStart = m_pos + 1;
}

void Lexer::skipBlanks(bool afterGraph)
{
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        const char next = m_pos + 1 < m_text.size() ? m_text[m_pos + 1] : '\0';
        if (c == ' ' || c == '\t' || c == '\r') {
            ++m_pos;
        } else if (c == '\n') {
            passLineBreak();
            ++m_pos;
        } else if (c == '#' || (c == '/' && next == '/')) {
            // Stops on the line end, not after it, so that the next round counts the line.
            const std::size_t end = m_text.find('\n', m_pos);
            m_pos = end == std::string_view::npos ? m_text.size() : end;
        } else if (c == '/' && next == '*') {
            const TextPlace start = here();
            const std::size_t end = m_text.find("*/", m_pos + 2);
            const std::size_t stop = end == std::string_view::npos ? m_text.size() : end + 2;
            for (; m_pos < stop; ++m_pos)
                if (m_text[m_pos] == '\n')
                    passLineBreak();
            if (end == std::string_view::npos && !afterGraph)
                throw FormatError(start.line, start.column, "lezáratlan megjegyzés (/* … */)");
        } else if (m_text.substr(m_pos, 3) == "\xEF\xBB\xBF"
                   && (m_pos + 3 >= m_text.size() || !(isLetter(m_text[m_pos + 3]) || isDigit(m_text[m_pos + 3])))) {
            m_pos += 3;
        } else {
            return;
        }
    }
}

void Lexer::number()
{
    // The callers have made sure that a digit follows the optional '-' and point. "1.2.3" gives
    // "1.2" and then ".3"; "1." keeps its point.
    const std::size_t start = m_pos;
    if (m_text[m_pos] == '-')
        ++m_pos;
    while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
        ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == '.') {
        ++m_pos;
        while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
            ++m_pos;
    }
    if (m_pos < m_text.size() && m_text[m_pos] == '.'
        && m_text.substr(start, m_pos - start).find('.') == std::string_view::npos)
        ++m_pos;
}

void Lexer::quoted(Token &token)
{
    token.kind = Kind::Quoted;
    ++m_pos;
    token.contentPlace = here();
    const std::size_t begin = m_pos;
    bool escaped = false;
    while (m_pos < m_text.size() && m_text[m_pos] != '"') {
        const char c = m_text[m_pos];
        if (c == '\\' || c == '\n') {
            // The byte after a backslash is stepped over together with it, so an escaped quote
            // does not end the string, while in "\\" the second backslash cannot escape the
            // closing quote.
            if (c == '\\' && m_pos + 1 < m_text.size()) {
                // Only these two pairs change the content; with any others the text can stay a
                // view into the input.
                escaped = escaped || m_text[m_pos + 1] == '"' || m_text[m_pos + 1] == '\n';
                ++m_pos;
            }
            if (m_text[m_pos] == '\n')
                passLineBreak();
        }
        if (++m_pos - begin > kMaxQuotedBytes)
            throw FormatError(token.place.line, token.place.column,
                              "túl hosszú idézett szöveg: legfeljebb " + groupedNumber(kMaxQuotedBytes) + " bájt lehet");
    }
    if (m_pos >= m_text.size())
        throw FormatError(token.place.line, token.place.column, "lezáratlan idézőjeles szöveg");
    token.text = m_text.substr(begin, m_pos - begin);
    ++m_pos;
    if (escaped) {
        token.text = unescaped(token.text);
        token.owned = true;
    }
}

std::string_view Lexer::unescaped(std::string_view text)
{
    // The text passed in must not be a view of this buffer, which is emptied first.
    m_owned.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            ++i;
            if (next == '\n')
                continue;
            // A pair is consumed as a whole: a\"b becomes a"b, while a backslash followed by n
            // stays as two characters.
            if (next != '"')
                m_owned += '\\';
            m_owned += next;
            continue;
        }
        m_owned += text[i];
    }
    return m_owned;
}

void Lexer::html(Token &token)
{
    token.kind = Kind::Html;
    ++m_pos;
    token.contentPlace = here();
    const std::size_t begin = m_pos;
    // Starts at 1 for the '<' already passed. In <<b>x</b>> the depth goes 2, 1, 2, 1, 0, so the
    // last bracket closes the string and the text is <b>x</b>.
    int depth = 1;
    for (; m_pos < m_text.size(); ++m_pos) {
        const char c = m_text[m_pos];
        if (m_pos - begin > kMaxQuotedBytes)
            throw FormatError(token.place.line, token.place.column,
                              "túl hosszú HTML-szöveg: legfeljebb " + groupedNumber(kMaxQuotedBytes) + " bájt lehet");
        if (c == '<' && ++depth > kMaxNesting) {
            const TextPlace at = here();
            throw FormatError(at.line, at.column,
                              "túl mély egymásba ágyazás: legfeljebb " + groupedNumber(kMaxNesting) + " szint");
        }
        if (c == '>' && --depth == 0)
            break;
        if (c == '\n')
            passLineBreak();
    }
    if (m_pos >= m_text.size())
        throw FormatError(token.place.line, token.place.column, "lezáratlan HTML-szöveg (<…>)");
    token.text = m_text.substr(begin, m_pos - begin);
    ++m_pos;
}

} // namespace grafok::formats::dot
