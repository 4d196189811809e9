// Fuzz target of the library's profile reader: the input laid out as a profile's guarded files
// (FuzzGuardedFile.h) in the Documents folder, read through MD5File and then as the profile
// manager reads a profile. What the guarded file gives must be a copy that was there, matching
// the digest stored for that copy.

#include "FuzzGuardedFile.h"
#include "FuzzSupport.h"
#include "KMd5.h"
#include "MD5File.h"
#include "TestSupport.h"
#include "vrxJson.h"
#include "vrxProfileManager.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

/** The profile's files as the input gives them, nothing else of an earlier input left; their
 *  logical path. */
std::string layOut(const orvfuzz::GuardedFiles &files) {
    const std::string szPath = vrxProfileManager::profilePath(1);
    for (const char *lpszEnding : {".md5", ".a", ".b", ".md5.bad", ".a.bad", ".b.bad"})
        unlink((szPath + lpszEnding).c_str());
    if (files.bDigests)
        orvtest::writeFile(szPath + ".md5", files.szDigests);
    if (files.bFirst)
        orvtest::writeFile(szPath + ".a", files.szFirst);
    if (files.bSecond)
        orvtest::writeFile(szPath + ".b", files.szSecond);
    return szPath;
}

std::string digestOf(const std::string &szData) {
    KMd5 md5;
    md5.update(reinterpret_cast<const unsigned char *>(szData.data()), static_cast<uint32_t>(szData.size()));
    unsigned char digest[MD5File::kDigestSize];
    md5.final(digest);
    return std::string(reinterpret_cast<const char *>(digest), sizeof(digest));
}

/** Whether the data is the copy that was there, with its own digest stored for it. */
bool isCheckedCopy(const std::string &szData, bool bThere, const std::string &szCopy, const std::string &szDigests,
                   size_t nDigestAt) {
    return bThere && szData == szCopy && szDigests.size() == 2 * MD5File::kDigestSize &&
           szDigests.compare(nDigestAt, MD5File::kDigestSize, digestOf(szData)) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    static const bool bReady = [] {
        orvfuzz::beQuiet();
        orvtest::setEnv("XDG_DATA_HOME", orvfuzz::scratchFolder());
        return true;
    }();
    (void)bReady;
    const orvfuzz::GuardedFiles files = orvfuzz::splitGuardedFiles(lpData, nSize);

    std::string szData;
    if (MD5File::readFromFile(layOut(files), szData) &&
        !isCheckedCopy(szData, files.bFirst, files.szFirst, files.szDigests, 0) &&
        !isCheckedCopy(szData, files.bSecond, files.szSecond, files.szDigests, MD5File::kDigestSize))
        abort();

    layOut(files);
    const vrxValue profile = vrxProfileManager::getProfileData(1);
    vrxValue again;
    if (!profile.is_null() && !vrxJson::parse(vrxJson::toText(profile), again))
        abort();
    return 0;
}
