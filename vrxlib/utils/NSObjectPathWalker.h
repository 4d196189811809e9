#pragma once
// Reads a member deep inside a JSON object by a path of member names joined by "/"
// ("rules/0/maxcount"): the ad package's rules and the branding file are read this way. Only
// objects are walked: a step that finds anything else, or no such member, ends the walk with
// nothing.

#include "vrxValue.h"

#include <string_view>

class NSObjectPathWalker {
public:
    /** Keeps its own copy of the value walked. */
    explicit NSObjectPathWalker(vrxValue root) : _root(std::move(root)) {}

    /** The value the path leads to, or null. The path is split at every "/", empty parts
     *  included (a member named ""). The pointer is valid while the walker lives. */
    const vrxValue *objectFromPath(std::string_view szPath) const;

private:
    vrxValue _root;
};
