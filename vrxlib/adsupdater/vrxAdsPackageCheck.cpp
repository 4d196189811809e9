// The download's digest, its writing and its opening as a package.

#include "vrxAdsPackageCheck.h"

#include "KMd5.h"
#include "KSafeFile.h"
#include "ZipLoaderVM.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

std::string vrxMd5Hex(std::string_view szBytes) {
    KMd5 md5;
    // KMd5 counts in 32 bits a call: feed large buffers in pieces.
    constexpr size_t kPiece = size_t(1) << 30;
    for (size_t nAt = 0; nAt < szBytes.size(); nAt += kPiece) {
        const size_t nCount = std::min(kPiece, szBytes.size() - nAt);
        md5.update(reinterpret_cast<const unsigned char *>(szBytes.data() + nAt), uint32_t(nCount));
    }
    unsigned char digest[16];
    md5.final(digest);
    std::string szHex;
    for (unsigned char b : digest) {
        char szByte[3];
        snprintf(szByte, sizeof(szByte), "%02x", b);
        szHex += szByte;
    }
    return szHex;
}

vrxPackageCheck vrxCheckAndStorePackage(std::string_view szBytes, std::string_view szExpectedMd5,
                                        const std::string &szPath) {
    vrxPackageCheck check;
    std::string szExpected;
    for (char c : szExpectedMd5)
        szExpected += char(std::tolower(static_cast<unsigned char>(c)));
    if (szExpected.empty() || vrxMd5Hex(szBytes) != szExpected) {
        check.szWhy = "its digest does not match";
        return check;
    }
    if (szPath.empty() || !KSafeFile::write(szPath.c_str(), szBytes.data(), szBytes.size())) {
        check.szWhy = "it cannot be written";
        return check;
    }
    const std::unique_ptr<ZipLoaderVM> lpZip = ZipLoaderVM::initFromZipFile(szPath);
    const std::optional<vrxValue> rules = lpZip ? lpZip->objectFromJSONFile("rules.json") : std::nullopt;
    const vrxValue *lpAll = rules ? vrxValues::member(*rules, "rules") : nullptr;
    const vrxValue *lpRules0 = lpAll ? vrxValues::member(*lpAll, "0") : nullptr;
    if (!lpRules0 || !lpRules0->is_object()) {
        check.szWhy = "it does not open as a package with its rules";
        std::error_code ec;
        std::filesystem::remove(szPath, ec);
        return check;
    }
    check.bGood = true;
    return check;
}
