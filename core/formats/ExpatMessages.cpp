/*
 * Maps the error codes of expat to Hungarian texts through one switch, with no state and no
 * failure of its own. The cases use expat's enumerator names, so the numbers come from expat.h,
 * which is included here and not in the header: callers pass a plain int.
 */
#include "ExpatMessages.h"

#include <expat.h>

namespace grafok::formats {

std::string expatMessage(int code)
{
    // As the switch is on an int, the compiler does not warn of an enumerator left out; such a
    // code shows up only as the default's text.
    switch (code) {
    case XML_ERROR_NO_MEMORY: return "elfogyott a memória";
    case XML_ERROR_SYNTAX: return "szintaktikai hiba";
    // An empty text ends here too.
    case XML_ERROR_NO_ELEMENTS: return "nincs elem a dokumentumban";
    case XML_ERROR_INVALID_TOKEN: return "nem jól formált szöveg (érvénytelen jel)";
    case XML_ERROR_UNCLOSED_TOKEN: return "lezáratlan jel";
    case XML_ERROR_PARTIAL_CHAR: return "csonka karakter";
    case XML_ERROR_TAG_MISMATCH: return "a záró címke nem illik a nyitóhoz";
    case XML_ERROR_DUPLICATE_ATTRIBUTE: return "ismétlődő jellemző";
    // A second root element is enough for this.
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT: return "szöveg a dokumentum eleme után";
    case XML_ERROR_PARAM_ENTITY_REF: return "nem megengedett paraméterentitás-hivatkozás";
    case XML_ERROR_UNDEFINED_ENTITY: return "nem deklarált entitás";
    case XML_ERROR_RECURSIVE_ENTITY_REF: return "önmagára hivatkozó entitás";
    case XML_ERROR_ASYNC_ENTITY: return "aszinkron entitás";
    case XML_ERROR_BAD_CHAR_REF: return "hivatkozás érvénytelen karakterszámra";
    case XML_ERROR_BINARY_ENTITY_REF: return "hivatkozás bináris entitásra";
    case XML_ERROR_ATTRIBUTE_EXTERNAL_ENTITY_REF: return "hivatkozás külső entitásra egy jellemzőben";
    // Even a blank line before the declaration causes it.
    case XML_ERROR_MISPLACED_XML_PI: return "az XML-deklaráció nem a dokumentum elején áll";
    case XML_ERROR_UNKNOWN_ENCODING: return "ismeretlen kódolás";
    // Here the encoding's name is known but contradicts the bytes, unlike the unknown name above.
    case XML_ERROR_INCORRECT_ENCODING: return "a deklarációban megadott kódolás hibás";
    case XML_ERROR_UNCLOSED_CDATA_SECTION: return "lezáratlan CDATA-szakasz";
    case XML_ERROR_EXTERNAL_ENTITY_HANDLING: return "hiba a külső entitás kezelésében";
    case XML_ERROR_NOT_STANDALONE: return "a dokumentum nem önálló";
    case XML_ERROR_UNEXPECTED_STATE: return "váratlan állapot";
    case XML_ERROR_ENTITY_DECLARED_IN_PE: return "paraméterentitásban deklarált entitás";
    case XML_ERROR_FEATURE_REQUIRES_XML_DTD: return "a kért beállításhoz DTD-támogatás kell";
    case XML_ERROR_CANT_CHANGE_FEATURE_ONCE_PARSING: return "olvasás közben nem változtatható beállítás";
    // Comes only from a parser created with namespace handling.
    case XML_ERROR_UNBOUND_PREFIX: return "nem deklarált névtér-előtag";
    case XML_ERROR_UNDECLARING_PREFIX: return "egy előtag deklarációja nem vonható vissza";
    case XML_ERROR_INCOMPLETE_PE: return "hiányos jelölés egy paraméterentitásban";
    case XML_ERROR_XML_DECL: return "hibás XML-deklaráció";
    case XML_ERROR_TEXT_DECL: return "hibás szövegdeklaráció";
    case XML_ERROR_PUBLICID: return "nem megengedett karakter a nyilvános azonosítóban";
    // This and the next four tell how the parser was driven, not what is wrong in the document.
    case XML_ERROR_SUSPENDED: return "az olvasás fel van függesztve";
    case XML_ERROR_NOT_SUSPENDED: return "az olvasás nincs felfüggesztve";
    case XML_ERROR_ABORTED: return "az olvasás megszakadt";
    case XML_ERROR_FINISHED: return "az olvasás már véget ért";
    case XML_ERROR_SUSPEND_PE: return "külső paraméterentitás nem függeszthető fel";
    case XML_ERROR_RESERVED_PREFIX_XML: return "az xml előtag fenntartott, más névtérhez nem köthető";
    case XML_ERROR_RESERVED_PREFIX_XMLNS: return "az xmlns előtag fenntartott, nem deklarálható";
    case XML_ERROR_RESERVED_NAMESPACE_URI: return "fenntartott névtér-URI más előtaghoz kötve";
    case XML_ERROR_INVALID_ARGUMENT: return "érvénytelen paraméter";
    case XML_ERROR_NO_BUFFER: return "nincs olvasási puffer";
    // Expat's own guard against small files whose nested entities would expand to an enormous
    // text.
    case XML_ERROR_AMPLIFICATION_LIMIT_BREACH: return "az entitások kifejtése túl nagyra nőne";
    // Takes XML_ERROR_NONE and codes added by a newer expat as well. The number is kept in the
    // text so that the code can be looked up.
    default: return "ismeretlen XML-hiba (" + std::to_string(code) + ". kód)";
    }
}

} // namespace grafok::formats
