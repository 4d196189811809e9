// The digest-guarded file: two copies, the digest of each in one small file, every file written
// whole through the crash-safe writer and every file read with its size checked first.

#include "MD5File.h"

#include "KMd5.h"
#include "KQRN.h"
#include "KSafeFile.h"
#include "vrxFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdint>

namespace {

using Digest = std::array<unsigned char, MD5File::kDigestSize>;

constexpr const char *kFirstCopy = ".a";
constexpr const char *kSecondCopy = ".b";
constexpr const char *kDigests = ".md5";

Digest digestOf(const std::string &szData) {
    KMd5 md5;
    md5.update(reinterpret_cast<const unsigned char *>(szData.data()), static_cast<uint32_t>(szData.size()));
    Digest digest;
    md5.final(digest.data());
    return digest;
}

enum class DigestRead { kMissing, kRefused, kRead };

/** The two digests of P.md5, read with its size checked; a file of any other size is kept
 *  aside. */
DigestRead readDigests(const std::string &szPath, Digest &first, Digest &second) {
    const std::string szDigestPath = szPath + kDigests;
    std::string szBytes;
    const vrxFile::vrxRead result = vrxFile::readOrKeepAside(szDigestPath, 2 * MD5File::kDigestSize, szBytes);
    if (result != vrxFile::vrxRead::kRead)
        return result == vrxFile::vrxRead::kMissing ? DigestRead::kMissing : DigestRead::kRefused;
    if (szBytes.size() != 2 * MD5File::kDigestSize) {
        const std::string szShort = "it holds " + std::to_string(szBytes.size()) + " bytes, not two digests";
        KSafeFile::keepAside(szDigestPath, szShort.c_str());
        return DigestRead::kRefused;
    }
    std::copy(szBytes.begin(), szBytes.begin() + MD5File::kDigestSize, first.begin());
    std::copy(szBytes.begin() + MD5File::kDigestSize, szBytes.end(), second.begin());
    return DigestRead::kRead;
}

bool writeDigests(const std::string &szPath, const Digest &first, const Digest &second) {
    std::string szBytes(first.begin(), first.end());
    szBytes.append(second.begin(), second.end());
    return KSafeFile::write(szPath + kDigests, szBytes);
}

/** The copy's data when it matches the digest (compared in full, all 16 bytes). A copy that is
 *  there but does not match, or is too large to be one, is kept aside. */
bool readCopy(const std::string &szCopyPath, const Digest &digest, std::string &szData) {
    if (vrxFile::readOrKeepAside(szCopyPath, MD5File::kMaxDataSize, szData) != vrxFile::vrxRead::kRead)
        return false;
    if (digestOf(szData) == digest)
        return true;
    szData.clear();
    KSafeFile::keepAside(szCopyPath, "it does not match its digest");
    return false;
}

} // namespace

bool MD5File::writeToFile(const std::string &szPath, const std::string &szData) {
    if (szData.size() > kMaxDataSize) {
        KQRN::logMessage("vrxlib: '%s' not written: %zu bytes, more than the %zu its reader takes", szPath.c_str(),
                         szData.size(), kMaxDataSize);
        return false;
    }
    const Digest digest = digestOf(szData);
    // Each copy keeps its digest until it is replaced, and the copy replaced first is the one a
    // reader would not give now: P.b when P.a matches its digest, else P.a. So the data a reader
    // gives stays in place until the other copy holds the new data under its own digest.
    Digest digests[2] = {};
    bool bFirstGood = false;
    if (readDigests(szPath, digests[0], digests[1]) == DigestRead::kRead) {
        std::string szOld;
        bFirstGood = readCopy(szPath + kFirstCopy, digests[0], szOld);
    }
    const int nFirst = bFirstGood ? 1 : 0;
    const int nSecond = 1 - nFirst;
    const char *lpszEndings[2] = {kFirstCopy, kSecondCopy};
    if (!KSafeFile::write(szPath + lpszEndings[nFirst], szData))
        return false;
    digests[nFirst] = digest;
    if (!writeDigests(szPath, digests[0], digests[1]) || !KSafeFile::write(szPath + lpszEndings[nSecond], szData))
        return false;
    digests[nSecond] = digest;
    return writeDigests(szPath, digests[0], digests[1]);
}

bool MD5File::readFromFile(const std::string &szPath, std::string &szData) {
    szData.clear();
    Digest first, second;
    switch (readDigests(szPath, first, second)) {
    case DigestRead::kMissing:
        KQRN::logMessage("vrxlib: '%s' has no digest file; its copies cannot be checked", szPath.c_str());
        return false;
    case DigestRead::kRefused:
        return false;
    case DigestRead::kRead:
        break;
    }
    if (readCopy(szPath + kFirstCopy, first, szData) || readCopy(szPath + kSecondCopy, second, szData))
        return true;
    KQRN::logMessage("vrxlib: '%s' has no copy that matches its digest", szPath.c_str());
    return false;
}

void MD5File::deleteFile(const std::string &szPath) {
    for (const char *lpszEnding : {kFirstCopy, kSecondCopy, kDigests})
        std::remove((szPath + lpszEnding).c_str());
}
