#pragma once

namespace grafok {

// Ctrl-Z ends a file wherever it stands, as in the DOS text files the
// format comes from.
inline constexpr char kCtrlZ = 26;

// Every control character and the blank separate values; Ctrl-Z is one of
// them too, but ends the file first.
inline constexpr bool isSeparator(unsigned char c)
{
    return c <= ' ';
}

} // namespace grafok
