// The install id: 20 bytes from the kernel's random source, written out in hexadecimal and
// saved in the settings at once (on the library's save thread: the first caller may be drawing a
// frame), so that a crash soon after cannot make a second one.

#include "vrxInstallId.h"

#include "KQRN.h"
#include "vrxSettingKeys.h"
#include "vrxsettings.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <mutex>

namespace {

std::mutex g_makeMutex;

bool isInstallId(const std::string &szId) {
    if (szId.size() != vrxInstallId::kLength)
        return false;
    for (char c : szId)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

/** A new id, or empty when the system gives no random bytes. */
std::string makeId() {
    uint8_t bytes[vrxInstallId::kLength / 2];
    size_t nDone = 0;
    while (nDone < sizeof(bytes)) {
        const ssize_t nGot = getrandom(bytes + nDone, sizeof(bytes) - nDone, 0);
        if (nGot < 0 && errno == EINTR)
            continue;
        if (nGot <= 0)
            return std::string();
        nDone += static_cast<size_t>(nGot);
    }
    static const char kDigits[] = "0123456789abcdef";
    std::string szId;
    for (uint8_t b : bytes) {
        szId += kDigits[b >> 4];
        szId += kDigits[b & 0x0F];
    }
    return szId;
}

} // namespace

namespace vrxInstallId {

std::string get() {
    // Two threads asking at once must not make two ids.
    std::lock_guard<std::mutex> guard(g_makeMutex);
    const std::string szStored = vrxValues::toText(vrxsettings::get(vrxSettingKeys::kInstallId));
    if (isInstallId(szStored))
        return szStored;
    const std::string szId = makeId();
    if (szId.empty()) {
        KQRN::logMessage("vrxlib: no random bytes for an install id");
        return szId;
    }
    if (!szStored.empty())
        KQRN::logMessage("vrxlib: the stored install id is no id; a new one is made");
    vrxsettings::set(vrxSettingKeys::kInstallId, szId);
    vrxsettings::writeInBackground();
    return szId;
}

bool isSendingAllowed() {
    return vrxValues::toFlag(vrxsettings::get(vrxSettingKeys::kSendInstallId));
}

std::string getIfAllowed() {
    return isSendingAllowed() ? get() : std::string();
}

} // namespace vrxInstallId
