// Fuzz target of the settings file's reader: the input read as a binary property list. Whatever
// it reads must write back and read again unchanged, since the store saves what it loaded.

#include "vrxJson.h"
#include "vrxPlist.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    vrxValue value;
    if (!vrxPlist::fromBinary(std::string_view(reinterpret_cast<const char *>(lpData), nSize), value))
        return 0;
    std::string szBytes;
    vrxValue back;
    // Compared as text: a real that is no number equals nothing, itself included.
    if (!vrxPlist::toBinary(value, szBytes) || !vrxPlist::fromBinary(szBytes, back) ||
        vrxJson::toText(back) != vrxJson::toText(value))
        abort();
    return 0;
}
