// The download's digest, its writing and its opening as a package.

#include "vrxAdsPackageCheck.h"

#include "KMd5.h"
#include "KSafeFile.h"
#include "vrxadPackage.h"

#include <cctype>
#include <filesystem>
#include <system_error>

// Takes a download through digest, writing and opening in that order, and returns at the first
// failure with its reason. Nothing is written before the digest matches. The package is then
// opened from the stored file, not from the bytes in memory, so the check covers what a later
// reader will find.
vrxPackageCheck vrxCheckAndStorePackage(std::string_view szBytes, std::string_view szExpectedMd5,
                                        const std::string &szPath, const std::string &szLanguage) {
    vrxPackageCheck check;
    std::string szExpected;
    for (char c : szExpectedMd5)
        szExpected += char(std::tolower(static_cast<unsigned char>(c)));
    if (szExpected.empty() || KMd5::hexDigest(szBytes.data(), szBytes.size()) != szExpected) {
        check.szWhy = "its digest does not match";
        return check;
    }
    if (szPath.empty() || !KSafeFile::write(szPath.c_str(), szBytes.data(), szBytes.size())) {
        check.szWhy = "it cannot be written";
        return check;
    }
    const std::shared_ptr<vrxadPackage> lpPackage = vrxadPackage::initFromFile(szPath, szLanguage);
    const std::string szFault = lpPackage ? lpPackage->servingFault() : "it cannot be opened";
    if (!szFault.empty()) {
        check.szWhy = szFault;
        std::error_code ec;
        // With an error code the removal does not throw, and the refusal stands whether or not it
        // worked.
        std::filesystem::remove(szPath, ec);
        return check;
    }
    check.bGood = true;
    return check;
}
