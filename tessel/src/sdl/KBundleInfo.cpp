// Reading the bundle's information dictionary with libplist, once its size and shape are known
// to be those of an information dictionary.

#include "KBundleInfo.h"

#include "KMiscTools.h"
#include "KPlistShape.h"
#include "KQRN.h"

#include <plist/plist.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <strings.h>
#include <vector>

namespace {

plist_t g_lpDictionary = nullptr;

/** Many times the size of a real information dictionary (a few KB). */
constexpr long kMaxInfoFileSize = 64 * 1024;

bool readWholeFile(const char *lpszPath, std::vector<char> &data) {
    FILE *f = fopen(lpszPath, "rb");
    if (!f)
        return false;
    bool bOk = fseek(f, 0, SEEK_END) == 0;
    long nSize = bOk ? ftell(f) : -1;
    if (nSize < 0 || nSize > kMaxInfoFileSize || fseek(f, 0, SEEK_SET) != 0) {
        if (nSize > kMaxInfoFileSize)
            KQRN::logMessage("iPhone: '%s' is too large for an information dictionary (%ld bytes)", lpszPath, nSize);
        fclose(f);
        return false;
    }
    data.resize(static_cast<size_t>(nSize));
    bOk = fread(data.data(), 1, data.size(), f) == data.size();
    fclose(f);
    return bOk;
}

} // namespace

bool KBundleInfo::load() {
    return loadFile(KMiscTools::makeFilePath("Info.plist"));
}

bool KBundleInfo::loadFile(const char *lpszPath) {
    clear();
    std::vector<char> data;
    if (!lpszPath || !readWholeFile(lpszPath, data)) {
        KQRN::logMessage("iPhone: no information dictionary at '%s'", lpszPath ? lpszPath : "");
        return false;
    }
    if (!KPlistShape::isWithinBounds(data.data(), data.size())) {
        // Deep nesting or a flood of shared values would keep the parser busy for seconds.
        KQRN::logMessage("iPhone: '%s' is not a property list of the shape an information dictionary has", lpszPath);
        return false;
    }
    plist_t lpRoot = nullptr;
    plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &lpRoot);
    if (!lpRoot || plist_get_node_type(lpRoot) != PLIST_DICT) {
        if (lpRoot)
            plist_free(lpRoot);
        KQRN::logMessage("iPhone: '%s' is not a property list dictionary", lpszPath);
        return false;
    }
    g_lpDictionary = lpRoot;
    return true;
}

bool KBundleInfo::exists() {
    return g_lpDictionary != nullptr;
}

bool KBundleInfo::getInfoString(const char *lpszKey, std::string &szValue) {
    if (!g_lpDictionary || !lpszKey)
        return false;
    plist_t lpNode = plist_dict_get_item(g_lpDictionary, lpszKey);
    if (!lpNode || plist_get_node_type(lpNode) != PLIST_STRING)
        return false;
    // Read with its length: the library's copying reader stops the program on a zero byte inside
    // the text, which a damaged file can hold.
    uint64_t nLength = 0;
    const char *lpszValue = plist_get_string_ptr(lpNode, &nLength);
    if (!lpszValue)
        return false;
    if (memchr(lpszValue, '\0', static_cast<size_t>(nLength))) {
        KQRN::logMessage("iPhone: the value of '%s' in the information dictionary holds a zero byte; it is no string",
                         lpszKey);
        return false;
    }
    szValue.assign(lpszValue, static_cast<size_t>(nLength));
    return true;
}

bool KBundleInfo::isSwitchOn(const char *lpszKey) {
    std::string szValue;
    return getInfoString(lpszKey, szValue) && strcasecmp(szValue.c_str(), "yes") == 0;
}

void KBundleInfo::clear() {
    if (g_lpDictionary)
        plist_free(g_lpDictionary);
    g_lpDictionary = nullptr;
}
