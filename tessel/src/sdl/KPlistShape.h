#pragma once
// A look at the shape of a property list before the plist library parses it. The library
// recurses once per nested container and expands a binary list's shared values at every use, so
// a small hostile file could keep it busy for seconds or overflow its stack. The information
// dictionary's keys are strings at its top level; real dictionaries nest a few levels at most.

#include <cstddef>
#include <cstdint>

namespace KPlistShape {

/** Containers (dictionaries and arrays) inside one another, the root included. */
constexpr int32_t kMaxDepth = 8;
/** Values in all, a binary list's shared values counted at every use. */
constexpr int32_t kMaxValues = 4096;

/** True when the data is an XML or binary ("bplist00") property list whose containers nest at
 *  most kMaxDepth deep and which holds at most kMaxValues values. Anything else, a broken
 *  binary list included, is false. Reads only inside the data. */
bool isWithinBounds(const char *lpData, size_t nSize);

/** True when the data is a binary property list within those bounds whose every string, the
 *  keys of its dictionaries included, lies inside the objects and holds no zero character. The
 *  plist library cuts such a text at its zero, and stops the program when it hands out a
 *  dictionary key that holds one; a reader that walks every key of a list it did not write
 *  (the publisher library's settings file) asks this first. */
bool isBinaryWithPlainStrings(const char *lpData, size_t nSize);

} // namespace KPlistShape
