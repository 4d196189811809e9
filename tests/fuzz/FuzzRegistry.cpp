// Fuzz target of the archive registry: the input's first line is a name, the rest an archive file
// that every registered kind (game package, zip, tar) is offered in turn. The name is then looked
// up through the registry, inside the bundle folder, as a data file names another: the mounted
// archive first, then the folder tree, with names that climb out of the folder refused.

#include "FuzzSupport.h"
#include "GResourceArchiveManagerVRX.h"
#include "KMiscTools.h"
#include "KResource.h"

#include <cstring>
#include <memory>

namespace {

constexpr size_t kMaxName = 300;

void readThrough(const std::string &szName) {
    unsigned char *lpData = nullptr;
    uint32_t nSize = 0;
    if (KResource::loadResource(szName.c_str(), lpData, nSize)) {
        orvfuzz::touch(lpData, nSize);
        delete[] lpData;
    }
    KResource file;
    if (file.open(szName.c_str()) != K_RES_OK)
        return;
    unsigned char buffer[64];
    file.read(buffer, sizeof(buffer));
    file.seek(K_RES_END, -10);
    int32_t nPosition = 0;
    file.tell(nPosition);
    file.read(buffer, sizeof(buffer));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    const auto *lpNewline = static_cast<const uint8_t *>(memchr(lpData, '\n', nSize < kMaxName ? nSize : kMaxName));
    const size_t nName = lpNewline ? static_cast<size_t>(lpNewline - lpData) : 0;
    const size_t nArchive = lpNewline ? nSize - nName - 1 : nSize;
    std::string szArchive =
        orvfuzz::writeScratch("input.archive", lpNewline ? lpNewline + 1 : lpData, nArchive);

    KResource::cleanup();
    KResource::addArchiveManager(new GResourceArchiveManagerVRX());
    KResource::addArchive(szArchive.c_str(), 0, "fuzz");
    const std::string szFolder = KMiscTools::getGameFolder();
    std::string szName(reinterpret_cast<const char *>(lpData), nName);
    readThrough(szFolder + "/" + szName.c_str());
    readThrough(szFolder + "/data/config/level1.ini");
    readThrough(szFolder + "\\a.txt");
    KResource::cleanup();
    return 0;
}
