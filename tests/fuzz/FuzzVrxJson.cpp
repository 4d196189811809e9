// Fuzz target of the library's JSON parser (the defaults file, string tables, package rules and
// the server's answers): the input parsed; whatever parses is written out, and that text parses
// to a value written out the same again.

#include "vrxJson.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    vrxValue value;
    if (!vrxJson::parse(std::string_view(reinterpret_cast<const char *>(lpData), nSize), value))
        return 0;
    const std::string szText = vrxJson::toText(value);
    vrxValue again;
    if (!vrxJson::parse(szText, again) || vrxJson::toText(again) != szText)
        abort();
    return 0;
}
