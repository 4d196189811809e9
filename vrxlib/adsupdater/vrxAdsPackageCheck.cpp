// The download's digest, its writing and its opening as a package.

#include "vrxAdsPackageCheck.h"

#include "KMd5.h"
#include "KSafeFile.h"
#include "ZipLoaderVM.h"
#include "vrxadPackage.h"

#include <cctype>
#include <filesystem>
#include <system_error>

vrxPackageCheck vrxCheckAndStorePackage(std::string_view szBytes, std::string_view szExpectedMd5,
                                        const std::string &szPath) {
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
    const std::unique_ptr<ZipLoaderVM> lpZip = ZipLoaderVM::initFromZipFile(szPath);
    const std::optional<vrxValue> rules = lpZip ? lpZip->objectFromJSONFile("rules.json") : std::nullopt;
    if (!rules || !vrxadPackage::holdsRules(*rules)) {
        check.szWhy = "it does not open as a package with its rules";
        std::error_code ec;
        std::filesystem::remove(szPath, ec);
        return check;
    }
    check.bGood = true;
    return check;
}
