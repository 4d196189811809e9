// Name handling shared by the resource registry and the archive kinds.

#include "KResourceNames.h"

#include "KMiscTools.h"
#include "KQRN.h"

#include <cstring>
#include <strings.h>

namespace {

bool isSeparator(char c) {
    return c == '/' || c == '\\' || c == ':';
}

void copyCut(char *lpszOut, const char *lpszIn) {
    size_t nLen = strnlen(lpszIn, KResourceNames::kPathSize - 1);
    memcpy(lpszOut, lpszIn, nLen);
    lpszOut[nLen] = '\0';
}

/** Length of the bundle folder prefix of the path, or 0 when the path is not inside it. */
size_t bundlePrefixLength(const char *lpszPath, const char *lpszGameFolder) {
    if (!lpszGameFolder)
        return 0;
    size_t nFolder = strlen(lpszGameFolder);
    if (nFolder == 0 || strncasecmp(lpszPath, lpszGameFolder, nFolder) != 0)
        return 0;
    // "/app" is the prefix of "/app/x" and "/app:x", not of "/apple/x".
    if (lpszPath[nFolder] == '\0' || isSeparator(lpszGameFolder[nFolder - 1]))
        return nFolder;
    if (isSeparator(lpszPath[nFolder]))
        return nFolder + 1;
    return 0;
}

} // namespace

void KResourceNames::normalizeForArchive(const char *lpszPath, const char *lpszGameFolder, char *lpszOut) {
    copyCut(lpszOut, lpszPath + bundlePrefixLength(lpszPath, lpszGameFolder));
    for (char *lpCur = lpszOut; *lpCur; lpCur++) {
        if (*lpCur == '\\')
            *lpCur = '/';
    }
}

void KResourceNames::cleanForFolder(const char *lpszPath, char *lpszOut) {
    copyCut(lpszOut, lpszPath);
    KMiscTools::cleanPath(lpszOut);
}

bool KResourceNames::hasParentComponent(const char *lpszPath) {
    const char *lpszStart = lpszPath;
    for (const char *lpCur = lpszPath;; lpCur++) {
        if (*lpCur == '\0' || isSeparator(*lpCur)) {
            if (lpCur - lpszStart == 2 && lpszStart[0] == '.' && lpszStart[1] == '.')
                return true;
            if (*lpCur == '\0')
                return false;
            lpszStart = lpCur + 1;
        }
    }
}

bool KResourceNames::isSafeEntryName(const char *lpszName) {
    if (!lpszName[0] || lpszName[0] == '/' || lpszName[0] == '\\')
        return false;
    // A drive letter such as "C:" makes a name absolute as well.
    if (lpszName[1] == ':')
        return false;
    return !hasParentComponent(lpszName);
}

const char *KResourceNames::directChild(const char *lpszFolder, const char *lpszEntryName) {
    size_t nFolder = strlen(lpszFolder);
    if (strncasecmp(lpszEntryName, lpszFolder, nFolder) != 0)
        return nullptr;
    const char *lpszRest = lpszEntryName + nFolder;
    // "data" is no folder of "database.txt": the folder's name must end at a separator.
    if (nFolder > 0 && lpszFolder[nFolder - 1] != '/' && *lpszRest != '/')
        return nullptr;
    while (*lpszRest == '/')
        lpszRest++;
    if (!*lpszRest)
        return nullptr; // the folder itself
    const char *lpszSlash = strchr(lpszRest, '/');
    if (lpszSlash && lpszSlash[1] != '\0')
        return nullptr; // deeper down
    return lpszRest;
}

void KResourceNames::logMounted(const char *lpszArchiveName, int32_t nEntries) {
    KQRN::logMessage("Resource: added archive '%s' with %d %s", lpszArchiveName, nEntries,
                     nEntries == 1 ? "entry" : "entries");
}
