#pragma once

#include <cstdint>
#include <string>

// How a name takes the article and the suffixes: by how it is said.  A
// letter or a run of capitals is spelled ("az F", "a B", "az AB-ből"), a
// number is said as a number ("az 5-ből"), any other name is a word whose
// vowels choose the suffix ("a Győrből", "a Miskolcról").
namespace grafok {

// The suffixes the program's sentences put on a name.
enum class Suffix : std::uint8_t {
    In,       // -ban/-ben
    Into,     // -ba/-be
    From,     // -ból/-ből
    Onto,     // -ra/-re
    OffOf,    // -ról/-ről
    AwayFrom, // -tól/-től
    Towards,  // -hoz/-hez/-höz
    Dative,   // -nak/-nek
};

// "az" before a name said with a vowel first ("az A", "az F", "az Eger",
// "az 5"), else "a".
bool nameTakesAz(const std::string &name);
// "az A", "a Győr": the name with its article.
std::string theName(const std::string &name);
// "A-ból", "B-ből", "5-höz", "Győrhöz", "Tatára": a spelled name or a
// number takes the suffix after a hyphen, a word at its end (a final a or
// e lengthened, as Hungarian writes it).
std::string withSuffix(const std::string &name, Suffix suffix);

} // namespace grafok
