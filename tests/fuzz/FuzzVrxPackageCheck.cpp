// Fuzz target of the ad package updater's check of a download: the input is the downloaded
// package. Given its own digest it is written and opened as the package manager opens it; given
// another it is refused before a byte is written. Whatever it holds, a package that passes lies
// at its path byte for byte, and a refused one leaves no file there.

#include "FuzzSupport.h"
#include "KMd5.h"
#include "vrxAdsPackageCheck.h"
#include "vrxFile.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    const std::string_view szBytes(reinterpret_cast<const char *>(lpData), nSize);
    static const std::string g_szPath = orvfuzz::scratchFolder() + "/vrxads_download_7.zip";
    std::string szDigest = KMd5::hexDigest(lpData, nSize);

    const vrxPackageCheck wrong = vrxCheckAndStorePackage(szBytes, std::string(32, '0'), g_szPath, "en");
    if (wrong.bGood || std::filesystem::exists(g_szPath))
        abort();

    for (char &c : szDigest)
        c = char(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c); // any case
    const vrxPackageCheck check = vrxCheckAndStorePackage(szBytes, szDigest, g_szPath, "en");
    std::string szStored, szWhy;
    const bool bStored = vrxFile::readWhole(g_szPath, nSize + 1, szStored, szWhy) == vrxFile::vrxRead::kRead;
    if (check.bGood != bStored || (check.bGood && (szStored != szBytes || !check.szWhy.empty())))
        abort();
    std::error_code error;
    std::filesystem::remove(g_szPath, error);
    return 0;
}
