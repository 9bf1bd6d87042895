#pragma once

#include <string>

namespace grafok::formats {

// Expat's error (an XML_Error code) in Hungarian, as the rest of the
// program's messages; expat's own texts are English.
std::string expatMessage(int code);

} // namespace grafok::formats
