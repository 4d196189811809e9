#pragma once
// Name handling shared by the resource registry and the archive kinds: turning a caller's path
// into the name an archive is asked for, refusing names that climb out of their folder, and
// walking the direct children of a folder in an archive's entry list.

#include "KList.h"
#include "KResource.h"

#include <cstddef>

namespace KResourceNames {

/** Path buffers hold 259 characters and the terminator. */
constexpr size_t kPathSize = 260;

/** The name asked of mounted archives: the bundle folder (matched without case, and only when a
 *  separator or the end follows it) and one separator dropped, backslashes turned into '/',
 *  cut to 259 characters. */
void normalizeForArchive(const char *lpszPath, const char *lpszGameFolder, char *lpszOut);

/** The name asked of the folder tree: the path cut to 259 characters, ':' and '\\' turned into '/'. */
void cleanForFolder(const char *lpszPath, char *lpszOut);

/** true when a '/', '\\' or ':' separated component of the path is "..". */
bool hasParentComponent(const char *lpszPath);

/** An archive entry name that may be listed: not empty, not absolute, no ".." component. */
bool isSafeEntryName(const char *lpszName);

/** What follows the folder in the entry's name when the entry is a direct child of the folder
 *  (compared without case; the folder's name ends at a separator, so "data" holds "data/a.txt"
 *  but not "database.txt"), else null. "" is the top of the archive. */
const char *directChild(const char *lpszFolder, const char *lpszEntryName);

/** Logs "Resource: added archive '%s' with %d entry/entries". */
void logMounted(const char *lpszArchiveName, int32_t nEntries);

/** Calls the callback for each direct child of the folder among the entries (each with _szName
 *  and _bFolder); false when the callback stopped the walk. */
template <class T>
bool enumerateEntries(const KList<T> &lEntries, const char *lpszFolder, KResourceEnumCallback lpCallback,
                      void *lpUser) {
    if (!lpszFolder || !lpCallback)
        return true;
    for (T *lpEntry = lEntries._lpHead; lpEntry; lpEntry = static_cast<T *>(lpEntry->_lpNext)) {
        const char *lpszRest = directChild(lpszFolder, lpEntry->_szName);
        if (lpszRest && !lpCallback(lpszRest, lpEntry->_bFolder, lpUser))
            return false;
    }
    return true;
}

} // namespace KResourceNames
