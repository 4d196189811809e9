// The fuzz targets' shared pieces.

#include "FuzzSupport.h"

#include "KDebug.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KResource.h"
#include "KResourceNames.h"
#include "TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace orvfuzz {

namespace {

int answerAtOnce(const char *, const char *, const char *, const char *) { return 0; }

void throwOnExit(int32_t nStatus) { throw Aborted{nStatus}; }

/** Folders deeper than this are not walked: names come from the input. */
constexpr int kMaxFolderDepth = 8;
/** Entries read per archive; a listing of thousands says nothing more. */
constexpr size_t kMaxEntries = 64;

struct Listing {
    std::vector<std::pair<std::string, bool>> entries;
};

bool collect(const char *lpszName, bool bIsFolder, void *lpUser) {
    auto &listing = *static_cast<Listing *>(lpUser);
    listing.entries.emplace_back(lpszName, bIsFolder);
    return listing.entries.size() < kMaxEntries;
}

void readEntry(KResourceArchive &archive, const std::string &szName) {
    KResourceStat stat = {};
    archive.statFile(szName.c_str(), &stat);
    unsigned char *lpData = nullptr;
    uint32_t nSize = 0;
    if (archive.loadFile(szName.c_str(), lpData, nSize)) {
        touch(lpData, nSize);
        delete[] lpData;
    }
    std::unique_ptr<KResourceFile> lpFile(archive.openFile(szName.c_str()));
    if (!lpFile)
        return;
    unsigned char buffer[97];
    lpFile->read(buffer, sizeof(buffer));
    int32_t nPosition = 0;
    lpFile->tell(nPosition);
    lpFile->seek(K_RES_END, -3);
    lpFile->read(buffer, 7);
    lpFile->seek(K_RES_CURRENT, -40);
    lpFile->read(buffer, sizeof(buffer));
    lpFile->seek(K_RES_BEGIN, static_cast<int32_t>(nSize / 2));
    lpFile->read(buffer, sizeof(buffer));
}

void walkFolder(KResourceArchive &archive, const std::string &szFolder, int nDepth, size_t &nRead) {
    Listing listing;
    archive.enumerateFolder(szFolder.c_str(), collect, &listing);
    for (const auto &[szChild, bFolder] : listing.entries) {
        if (nRead++ >= kMaxEntries)
            return;
        std::string szName = szFolder.empty() ? szChild : szFolder + "/" + szChild;
        if (szName.size() >= KResourceNames::kPathSize)
            continue;
        if (bFolder) {
            if (nDepth < kMaxFolderDepth && !szChild.empty())
                walkFolder(archive, szName, nDepth + 1, nRead);
        } else {
            readEntry(archive, szName);
        }
    }
}

} // namespace

void beQuiet() {
    static const bool g_bDone = [] {
        KQRN::enableLog("/dev/null", "fuzz", "1", false);
        KMiscTools::setAlertPresenter(answerAtOnce);
        KDebug::setExitHandler(throwOnExit);
        KMiscTools::setGameFolder(scratchFolder().c_str());
        // Whatever a reader keeps in the user state folder stays in the scratch folder.
        setenv("XDG_DATA_HOME", (scratchFolder() + "/state").c_str(), 1);
        // A request that a reader or a tapped view may start never leaves the machine: every
        // address but the loopback goes through a proxy on the loopback's discard port, which
        // refuses it.
        for (const char *lpszName : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY"})
            setenv(lpszName, "http://127.0.0.1:9", 1);
        return true;
    }();
    (void)g_bDone;
}

const std::string &scratchFolder() {
    // Never destroyed before the last input: the folder goes with the process's static objects.
    static orvtest::TempDir g_dir;
    return g_dir.path();
}

std::string writeScratch(const std::string &szName, const uint8_t *lpData, size_t nSize) {
    std::string szPath = scratchFolder() + "/" + szName;
    orvtest::writeFile(szPath, lpData, nSize);
    return szPath;
}

void walkArchive(KResourceArchive &archive) {
    size_t nRead = 0;
    walkFolder(archive, "", 0, nRead);
}

void applyPatches(uint8_t *lpRecord, size_t nRecordSize, const uint8_t *lpData, size_t nSize) {
    if (nRecordSize == 0)
        return;
    size_t nAt = 0;
    while (nSize - nAt >= 5) {
        uint32_t nOffset = static_cast<uint32_t>(lpData[nAt]) | static_cast<uint32_t>(lpData[nAt + 1]) << 8 |
                           static_cast<uint32_t>(lpData[nAt + 2]) << 16 | static_cast<uint32_t>(lpData[nAt + 3]) << 24;
        size_t nLength = lpData[nAt + 4];
        nAt += 5;
        nLength = std::min(nLength, nSize - nAt);
        size_t nTo = nOffset % nRecordSize;
        memcpy(lpRecord + nTo, lpData + nAt, std::min(nLength, nRecordSize - nTo));
        nAt += nLength;
    }
}

void touch(const void *lpData, size_t nSize) {
    const auto *lpBytes = static_cast<const uint8_t *>(lpData);
    uint32_t nSum = 0;
    for (size_t i = 0; i < nSize; i++)
        nSum += lpBytes[i];
    volatile uint32_t nSink = nSum;
    (void)nSink;
}

} // namespace orvfuzz
