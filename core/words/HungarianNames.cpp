#include "HungarianNames.h"

#include <vector>

namespace grafok {

namespace {

// Which set of a suffix's forms a name takes.
enum class Harmony { Back, Front, Rounded };

std::vector<char32_t> codePoints(const std::string &text)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < length && i + std::size_t(k) < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        out.push_back(point);
        i += std::size_t(length);
    }
    return out;
}

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

char32_t lower(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    switch (c) {
    case U'Á': return U'á';
    case U'É': return U'é';
    case U'Í': return U'í';
    case U'Ó': return U'ó';
    case U'Ö': return U'ö';
    case U'Ő': return U'ő';
    case U'Ú': return U'ú';
    case U'Ü': return U'ü';
    case U'Ű': return U'ű';
    default: return c;
    }
}

bool isUpper(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (lower(c) != c);
}

bool isLetter(char32_t c)
{
    const char32_t l = lower(c);
    return (l >= 'a' && l <= 'z') || l == U'á' || l == U'é' || l == U'í' || l == U'ó' || l == U'ö' || l == U'ő'
        || l == U'ú' || l == U'ü' || l == U'ű';
}

bool isVowel(char32_t c)
{
    switch (lower(c)) {
    case 'a': case U'á': case 'e': case U'é': case 'i': case U'í': case 'o': case U'ó':
    case U'ö': case U'ő': case 'u': case U'ú': case U'ü': case U'ű':
        return true;
    default:
        return false;
    }
}

// A letter as it is said when spelled: "bé", "ef", "ká", "iksz".
struct SpokenLetter
{
    bool vowelFirst;
    Harmony harmony;
};

SpokenLetter spoken(char32_t letter)
{
    switch (lower(letter)) {
    case 'a': case U'á': case 'o': case U'ó': case 'u': case U'ú':
    case 'y': // ipszilon
        return {true, Harmony::Back};
    case 'h': case 'k': case 'q': // há, ká, kú
        return {false, Harmony::Back};
    case U'ö': case U'ő': case U'ü': case U'ű':
        return {true, Harmony::Rounded};
    case 'e': case U'é': case 'i': case U'í':
    case 'f': case 'l': case 'm': case 'n': case 'r': case 's': case 'x': // ef, el, em, en, er, es, iksz
        return {true, Harmony::Front};
    default: // bé, cé, dé, gé, jé, pé, té, vé, dupla vé, zé
        return {false, Harmony::Front};
    }
}

// The last word of a number as it is said: három, hat, nyolc, húsz,
// harminc, hatvan, nyolcvan, száz, millió and nulla are back; kettő and öt
// rounded; the others front.
Harmony numberHarmony(const std::vector<char32_t> &digits)
{
    std::size_t end = digits.size();
    int place = 0;
    while (end > 1 && digits[end - 1] == '0') {
        --end;
        ++place;
    }
    const int digit = int(digits[end - 1] - '0');
    if (digit == 0)
        return Harmony::Back; // nulla
    if (place >= 6)
        return Harmony::Back; // millió, milliárd
    if (place >= 3)
        return Harmony::Front; // ezer
    if (place == 2)
        return Harmony::Back; // száz
    if (place == 1)
        return digit == 2 || digit == 3 || digit == 6 || digit == 8 ? Harmony::Back : Harmony::Front;
    if (digit == 3 || digit == 6 || digit == 8)
        return Harmony::Back;
    return digit == 2 || digit == 5 ? Harmony::Rounded : Harmony::Front;
}

// A word's vowels: the last that is not i, í or é decides (kávé, papír are
// back; Budapest, Kecskemét front); none such, front (Pécs).
Harmony wordHarmony(const std::vector<char32_t> &word)
{
    for (auto it = word.rbegin(); it != word.rend(); ++it) {
        switch (lower(*it)) {
        case 'a': case U'á': case 'o': case U'ó': case 'u': case U'ú':
            return Harmony::Back;
        case 'e':
            return Harmony::Front;
        case U'ö': case U'ő': case U'ü': case U'ű':
            return Harmony::Rounded;
        default:
            break;
        }
    }
    return Harmony::Front;
}

bool spelled(const std::vector<char32_t> &name)
{
    if (name.size() == 1)
        return isLetter(name[0]);
    for (const char32_t c : name)
        if (!isLetter(c) || !isUpper(c))
            return false;
    return !name.empty();
}

bool isWord(const std::vector<char32_t> &name)
{
    for (const char32_t c : name)
        if (!isLetter(c))
            return false;
    return !name.empty() && !spelled(name);
}

// The digits a name ends in, none when it ends otherwise.
std::vector<char32_t> trailingDigits(const std::vector<char32_t> &name)
{
    auto begin = name.end();
    while (begin != name.begin() && isDigit(*(begin - 1)))
        --begin;
    return std::vector<char32_t>(begin, name.end());
}

Harmony harmonyOf(const std::vector<char32_t> &name)
{
    if (const auto digits = trailingDigits(name); !digits.empty())
        return numberHarmony(digits);
    if (spelled(name))
        return spoken(name.back()).harmony;
    if (!name.empty() && isLetter(name.back()) && !isWord(name)) {
        // "v_B": the letters it ends in, spelled if they are capitals.
        auto begin = name.end();
        while (begin != name.begin() && isLetter(*(begin - 1)))
            --begin;
        const std::vector<char32_t> tail(begin, name.end());
        return spelled(tail) ? spoken(tail.back()).harmony : wordHarmony(tail);
    }
    return wordHarmony(name);
}

const char *form(Suffix suffix, Harmony harmony)
{
    const bool back = harmony == Harmony::Back;
    switch (suffix) {
    case Suffix::In: return back ? "ban" : "ben";
    case Suffix::Into: return back ? "ba" : "be";
    case Suffix::From: return back ? "ból" : "ből";
    case Suffix::Onto: return back ? "ra" : "re";
    case Suffix::OffOf: return back ? "ról" : "ről";
    case Suffix::AwayFrom: return back ? "tól" : "től";
    case Suffix::Towards: return back ? "hoz" : harmony == Harmony::Rounded ? "höz" : "hez";
    case Suffix::Dative: return back ? "nak" : "nek";
    }
    return "";
}

} // namespace

bool nameTakesAz(const std::string &name)
{
    const std::vector<char32_t> points = codePoints(name);
    if (points.empty())
        return false;
    if (isDigit(points[0])) {
        // The number it starts with, as takesAz() hears it: egy, öt, ezer.
        std::size_t length = 0;
        while (length < points.size() && isDigit(points[length]))
            ++length;
        if (points[0] == '5')
            return true;
        return points[0] == '1' && length % 3 == 1;
    }
    if (isWord(points))
        return isVowel(points[0]);
    return isLetter(points[0]) && spoken(points[0]).vowelFirst;
}

std::string theName(const std::string &name)
{
    return (nameTakesAz(name) ? "az " : "a ") + name;
}

std::string withSuffix(const std::string &name, Suffix suffix)
{
    const std::vector<char32_t> points = codePoints(name);
    const char *ending = form(suffix, harmonyOf(points));
    if (!isWord(points))
        return name + "-" + ending;
    // A final a or e is long before a suffix: Tatára, Egerre but Pécsre.
    if (name.size() > 1 && (name.back() == 'a' || name.back() == 'e'))
        return name.substr(0, name.size() - 1) + (name.back() == 'a' ? "á" : "é") + ending;
    return name + ending;
}

} // namespace grafok
