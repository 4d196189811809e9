/*
 * Takes the write bits off a folder for the life of an object and puts the old mode back after.
 * For root it also drops the capabilities that pass over permissions, in the calling thread alone,
 * so the object must be destroyed on the thread that made it.
 */
#include "ReadOnlyFolder.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace orvtest {

namespace {

/** The capabilities that let root write past a folder's permissions. */
constexpr unsigned kOverride = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

/** Takes the overriding capabilities out of the calling thread's effective set, or puts them back
 *  from its permitted set. */
bool setOverride(bool bOn) {
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // The permitted set is left as it is; that is what lets the destructor raise the bits again.
    data[0].effective = bOn ? data[0].effective | (data[0].permitted & kOverride) : data[0].effective & ~kOverride;
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(std::string szPath) : _szPath(std::move(szPath)) {
    struct stat info = {};
    if (stat(_szPath.c_str(), &info) != 0) {
        _szFailure = _szPath + ": " + std::strerror(errno);
        return;
    }
    _nMode = info.st_mode & 07777;
    // 0755 becomes 0555 here, while _nMode keeps 0755 for the destructor.
    if (chmod(_szPath.c_str(), _nMode & ~0222u) != 0) {
        _szFailure = "chmod " + _szPath + ": " + std::strerror(errno);
        return;
    }
    if (geteuid() == 0) {
        _bOverrideDropped = setOverride(false);
        if (!_bOverrideDropped)
            _szFailure = std::string("root keeps the power to write there: ") + std::strerror(errno);
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (_bOverrideDropped)
        setOverride(true);
    // Still 0 after a failed stat, when there is no mode to put back.
    if (_nMode)
        chmod(_szPath.c_str(), _nMode);
}

std::vector<std::string> ReadOnlyFolder::unprivilegedPrefix() {
    if (geteuid() != 0)
        return {};
    return {"setpriv", "--bounding-set", "-dac_override,-dac_read_search", "--"};
}

} // namespace orvtest
