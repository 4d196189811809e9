// The walk from the root, one member name at a time.

#include "NSObjectPathWalker.h"

const vrxValue *NSObjectPathWalker::objectFromPath(std::string_view szPath) const {
    const vrxValue *lpAt = &_root;
    for (;;) {
        const size_t nSlash = szPath.find('/');
        const std::string_view szPart = szPath.substr(0, nSlash);
        // vrxValues::member answers null for anything but an object.
        lpAt = vrxValues::member(*lpAt, szPart);
        if (!lpAt || nSlash == std::string_view::npos)
            return lpAt;
        szPath.remove_prefix(nSlash + 1);
    }
}
