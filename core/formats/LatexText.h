#pragma once

#include <string>
#include <string_view>

namespace grafok::formats {

// UTF-8 text as pdflatex sets it with the fonts every TeX Live has (OT1,
// Computer Modern): TeX's special characters quoted, the Hungarian letters
// left to inputenc, the symbols the sentences and the pseudo-code use
// (→, –, ≥, ∞, „”, …) as LaTeX commands.  Leading blanks become an indent.
std::string latexText(std::string_view text);

} // namespace grafok::formats
