#pragma once
// Values and property lists the library's tests build: containers nested to a depth, and lists
// written by the plist library itself (to be patched into hostile ones).

#include "vrxValue.h"

#include <plist/plist.h>

#include <string>

namespace vrxtest {

/** Arrays nested n deep around a 1: [[...[1]...]]. */
inline vrxValue nested(int n) {
    vrxValue value = 1;
    for (int i = 0; i < n; i++)
        value = vrxValue::array({value});
    return value;
}

/** The binary list the plist library writes of a node tree, which it frees. */
inline std::string writtenByLibrary(plist_t lpRoot) {
    char *lpBytes = nullptr;
    uint32_t nSize = 0;
    plist_to_bin(lpRoot, &lpBytes, &nSize);
    plist_free(lpRoot);
    std::string szBytes(lpBytes ? lpBytes : "", lpBytes ? nSize : 0);
    plist_to_bin_free(lpBytes);
    return szBytes;
}

} // namespace vrxtest
