// Fuzz target of the library's JSON parser (the defaults file, string tables, package rules and
// the server's answers): the input parsed; whatever parses is the whole input (no JSON text holds
// a NUL byte, so an input with one that parses was cut short at it), and it is written out, and
// that text parses to a value written out the same again.

#include "vrxJson.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    vrxValue value;
    if (!vrxJson::parse(std::string_view(reinterpret_cast<const char *>(lpData), nSize), value))
        return 0;
    if (nSize > 0 && memchr(lpData, 0, nSize))
        abort();
    const std::string szText = vrxJson::toText(value);
    vrxValue again;
    if (!vrxJson::parse(szText, again) || vrxJson::toText(again) != szText)
        abort();
    return 0;
}
