// The central directory walk, every offset and length checked in 64-bit arithmetic against the
// archive's bytes before it is followed.

#include "vrxZipDirectory.h"

#include "vrxZipLayout.h"

#include "KQRN.h"

#include <string_view>
#include <unordered_set>

namespace {

using namespace vrxZipLayout;

/** True when the nLength bytes at nOffset lie inside [nStart, nEnd). */
bool inside(uint64_t nOffset, uint64_t nLength, uint64_t nStart, uint64_t nEnd) {
    // The length is compared with the room left instead of adding it to the offset, so the sum
    // cannot overflow; nOffset <= nEnd must come first, or the subtraction would wrap. In [0,
    // 100), offset 90 takes length 10 but not 11, and offset 100 takes only length 0.
    return nOffset >= nStart && nOffset <= nEnd && nLength <= nEnd - nOffset;
}

// Empties the table and the list, so that a refusal halfway through the directory leaves no
// entries from before it, and returns kRefused so that callers can refuse in one statement.
vrxZipDirectory::vrxZipRead refuse(std::string &szWhy, vrxZipTable &table, std::vector<std::string> &irregular,
                                   std::string szReason) {
    szWhy = std::move(szReason);
    table.clear();
    irregular.clear();
    return vrxZipDirectory::vrxZipRead::kRefused;
}

/** An irregular entry noted and said in the log. */
void noteIrregular(std::vector<std::string> &irregular, const char *lpszLabel, std::string szWhat) {
    // Logged before the move below, which leaves szWhat without a defined text.
    KQRN::logMessage("vrxlib: zip '%s': %s", lpszLabel, szWhat.c_str());
    irregular.push_back(std::move(szWhat));
}

} // namespace

namespace vrxZipDirectory {

// Puts a backslash before each "/" and changes nothing else: "a/b" becomes "a\/b". These escaped
// names are the table's keys.
std::string escapeName(const char *lpName, size_t nLength) {
    std::string szName;
    szName.reserve(nLength);
    for (size_t i = 0; i < nLength; i++) {
        if (lpName[i] == '/')
            szName += '\\';
        szName += lpName[i];
    }
    return szName;
}

// Cuts the name at both kinds of slash and refuses a step that is exactly "." or "..": "a/../b"
// fails, "a..b" passes. Empty steps pass, so a folder's "a/" is still a file name here.
bool isFileName(const char *lpName, size_t nLength) {
    const std::string_view szName(lpName, nLength);
    if (szName.empty() || szName.front() == '/' || szName.front() == '\\')
        return false;
    size_t nStart = 0;
    // The test is <= because a name ending in a slash has one last, empty step at size(), where
    // substr is still allowed. The step after it starts at size() + 1 and ends the loop.
    while (nStart <= szName.size()) {
        size_t nEnd = szName.find_first_of("/\\", nStart);
        if (nEnd == std::string_view::npos)
            nEnd = szName.size();
        const std::string_view szStep = szName.substr(nStart, nEnd - nStart);
        if (szStep == "." || szStep == "..")
            return false;
        nStart = nEnd + 1;
    }
    return true;
}

vrxZipRead findCentralDirectory(const uint8_t *lpBytes, size_t nSize, vrxCentralDirectory &directory,
                                std::string &szWhy) {
    directory = vrxCentralDirectory();
    szWhy.clear();
    // The size test must come before the read, since nSize - kEndSize would wrap for a shorter
    // file. The record is looked for only at the very end, so an archive with a comment after it
    // counts as having no directory.
    if (!lpBytes || nSize < kEndSize || read32(lpBytes, nSize - kEndSize) != kEndSignature) {
        szWhy = "no end record at its end";
        return vrxZipRead::kNoDirectory;
    }
    const uint8_t *lpEnd = lpBytes + nSize - kEndSize;
    const uint32_t nCount = read16(lpEnd, kEndEntryCount);
    const uint64_t nDirectorySize = read32(lpEnd, kEndDirectorySize);
    const uint64_t nDirectoryStart = read32(lpEnd, kEndDirectoryOffset);
    // The directory lies before the end record, and holds at least its headers' fixed parts.
    if (!inside(nDirectoryStart, nDirectorySize, 0, nSize - kEndSize)) {
        szWhy = "its directory lies outside the file";
        return vrxZipRead::kRefused;
    }
    // Multiplied in 64 bits so that the product cannot overflow. The check also ties the count to
    // real bytes of the file, which bounds the reserve() in loadFileAddresses.
    if (static_cast<uint64_t>(nCount) * kCentralSize > nDirectorySize) {
        szWhy = "its directory is too small for " + std::to_string(nCount) + " entries";
        return vrxZipRead::kRefused;
    }
    directory = vrxCentralDirectory{nDirectoryStart, nDirectorySize, nCount};
    return vrxZipRead::kRead;
}

// Walks the directory's headers once, following each to its local header and from there to its
// bytes. An offset or length that leads outside its bounds, or a wrong signature, refuses the
// whole archive; an irregular entry is only noted and skipped, and the walk goes on.
vrxZipRead loadFileAddresses(const uint8_t *lpBytes, size_t nSize, const vrxCentralDirectory &directory,
                             const char *lpszLabel, vrxZipTable &table, std::vector<std::string> &irregular,
                             std::string &szWhy) {
    table.clear();
    irregular.clear();
    szWhy.clear();
    const uint64_t nDirectoryStart = directory.nStart;
    const uint64_t nDirectoryEnd = directory.nStart + directory.nSize;
    if (!lpBytes || !inside(nDirectoryStart, directory.nSize, 0, nSize))
        return refuse(szWhy, table, irregular, "its directory lies outside the file");

    table.reserve(directory.nEntryCount);
    // Every name seen, entries of no bytes included: a name given twice is irregular whatever
    // the entries hold.
    std::unordered_set<std::string> seen;
    uint64_t nAt = nDirectoryStart;
    for (uint32_t i = 0; i < directory.nEntryCount; i++) {
        const std::string szEntry = "entry " + std::to_string(i);
        // Bounds are checked in two steps: first the fixed part, which holds the three lengths,
        // then the whole header with the name, extra field and comment those lengths describe.
        // Only after the second check may the name be read.
        if (!inside(nAt, kCentralSize, nDirectoryStart, nDirectoryEnd))
            return refuse(szWhy, table, irregular, szEntry + " runs past its directory");
        const uint8_t *lpCentral = lpBytes + nAt;
        if (read32(lpCentral, 0) != kCentralSignature)
            return refuse(szWhy, table, irregular, szEntry + " has no directory header");
        const uint64_t nNameLength = read16(lpCentral, kCentralNameLength);
        const uint64_t nHeaderSize = kCentralSize + nNameLength + read16(lpCentral, kCentralExtraLength) +
                                     read16(lpCentral, kCentralCommentLength);
        if (!inside(nAt, nHeaderSize, nDirectoryStart, nDirectoryEnd))
            return refuse(szWhy, table, irregular, szEntry + "'s name, extra field or comment runs past its directory");
        const char *lpRawName = reinterpret_cast<const char *>(lpCentral + kCentralSize);
        std::string szName = escapeName(lpRawName, static_cast<size_t>(nNameLength));

        const uint64_t nLocal = read32(lpCentral, kCentralLocalOffset);
        if (!inside(nLocal, kLocalSize, 0, nSize))
            return refuse(szWhy, table, irregular, szEntry + "'s local header lies outside the file");
        const uint8_t *lpLocal = lpBytes + nLocal;
        if (read32(lpLocal, 0) != kLocalSignature)
            return refuse(szWhy, table, irregular, szEntry + " has no local header at its offset");
        // The local header has its own name and extra lengths, which may differ from the
        // directory's, so the start of the bytes is worked out from the local ones: a header at
        // 100 with a 5-byte name and no extra field puts them at 105 + kLocalSize.
        const uint64_t nData =
            nLocal + kLocalSize + read16(lpLocal, kLocalNameLength) + read16(lpLocal, kLocalExtraLength);
        const uint64_t nDataSize = read32(lpLocal, kLocalCompressedSize);
        if (!inside(nData, nDataSize, 0, nSize))
            return refuse(szWhy, table, irregular, szEntry + "'s bytes run past the end of the file");

        // The earlier entry is erased before the later one is judged. If the later one is then
        // empty, compressed or badly named, the name ends up with no entry and does not fall back
        // to the earlier bytes.
        if (!seen.insert(szName).second) {
            noteIrregular(irregular, lpszLabel, "entry '" + szName + "' is named twice; the later one is read");
            table.erase(szName);
        }
        // The order of these tests decides what is noted: a bad name is noted even when the entry
        // is empty, while an empty entry is passed over silently whatever its method.
        if (!isFileName(lpRawName, static_cast<size_t>(nNameLength))) {
            noteIrregular(irregular, lpszLabel, "entry '" + szName + "' is no file name; left out");
        } else if (nDataSize == 0) {
            // A folder or an empty file: nothing to hand out.
        } else if (const uint16_t nMethod = read16(lpLocal, kLocalMethod); nMethod != kMethodStored) {
            noteIrregular(irregular, lpszLabel,
                          "entry '" + szName + "' is compressed (method " + std::to_string(nMethod) +
                              "), not stored; left out");
        } else {
            table[std::move(szName)] = vrxZipEntry{static_cast<size_t>(nData), static_cast<size_t>(nDataSize)};
        }
        // Steps over this directory header only; the entries' bytes lie elsewhere and their sizes
        // play no part in the walk.
        nAt += nHeaderSize;
    }
    return vrxZipRead::kRead;
}

} // namespace vrxZipDirectory
