#pragma once

#include "PointIds.h"

#include <cstdint>
#include <string>
#include <string_view>

// The DOT language cut into tokens as Graphviz's lexer cuts it.
namespace grafok::formats::dot {

// A token as Graphviz's lexer cuts the text: names and numerals (Atom),
// double-quoted and HTML strings, the keywords (any case), the edge
// operator of the graph's kind, and any other byte on its own.
enum class Kind { End, Atom, Quoted, Html, EdgeOp, Strict, Graph, Digraph, Node, Edge, Subgraph, Char };

struct Token
{
    Kind kind = Kind::End;
    char c = 0;
    // The content: a name, or a string without its quotes, unescaped.
    std::string_view text;
    // The token as it stands in the file, for messages.
    std::string_view source;
    TextPlace place;
    TextPlace contentPlace;
    // The text is the lexer's own (an escaped string), kept until the
    // next token only.
    bool owned = false;
};

inline bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// At most 40 bytes of a text for a message, not cut inside a character.
std::string shortened(std::string_view text);

// Throws FormatError for a text that is no token (a string or a comment
// left open, a name or a string past its bound).
class Lexer
{
public:
    explicit Lexer(std::string_view text)
        : m_text(text)
    {
    }

    // "->" is the edge operator of a digraph, "--" of a graph; the other
    // one is a stray '-'.
    void setDirected(bool directed) { m_edgeOp = directed ? '>' : '-'; }

    // The next token, written over `token` (no copy of one for each).
    void next(Token &token);

    // After the graph only blanks and comments may follow; a comment left
    // open there is taken, as Graphviz takes it.
    void expectEnd();

private:
    TextPlace here() const { return {m_line, std::int64_t(m_pos - m_lineStart) + 1}; }

    static bool isBlankOrComment(char c);

    void passLineBreak();

    // Blanks, line ends, comments (/* */, //, and # to the line's end
    // anywhere) and a byte order mark standing on its own.
    void skipBlanks(bool afterGraph);

    // A numeral: [-](digits[.digits] | .digits); a letter or a second
    // point right after it starts the next token, as Graphviz splits it.
    void number();

    void quoted(Token &token);

    // \" stands for a quote and a backslash before a line end joins the
    // lines; every other backslash stays.
    std::string_view unescaped(std::string_view text);

    // An HTML string: from '<' to its matching '>', brackets nested.
    void html(Token &token);

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::int64_t m_line = 1;
    std::size_t m_lineStart = 0;
    char m_edgeOp = 0;
    std::string m_owned;
};

} // namespace grafok::formats::dot
