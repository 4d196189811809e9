#pragma once
// Making game packages: gathering the files to pack (a folder or a list file) and writing them
// as one package of version 1, 2 or 3. Output is deterministic: the same inputs give the same
// bytes. Used by the gpkpack program and by the data-set build.

#include <cstdint>
#include <string>
#include <vector>

namespace GPKPack {

/** One file to pack: its name inside the package and where its bytes are read from. */
struct Source {
    std::string szName;
    std::string szPath;
};

/** Largest file the format can hold (sizes and offsets are signed 32-bit numbers). */
static constexpr int64_t kMaxEntrySize = INT32_MAX;

/** Empty when the name can go into a package, else why not: empty, longer than 100 characters,
 *  starting with "/", holding a backslash, a control character or a ".." component. */
std::string checkName(const std::string &szName);

/** Every regular file below the folder, named by its path relative to it with "/", sorted by
 *  name. False with a message when the folder cannot be read. */
bool collectFolder(const std::string &szFolder, std::vector<Source> &sources, std::string &szError);

/** Reads a list file: one entry a line, "NAME" (read from root/NAME) or "NAME<TAB>SOURCE" (a
 *  relative source is read from root); blank lines and lines starting with '#' are skipped. */
bool readList(const std::string &szListFile, const std::string &szRoot, std::vector<Source> &sources,
              std::string &szError);

/** Writes the package through a temporary file in the same folder, renamed over the output only
 *  when everything was written. Refuses bad or repeated names (repeats are compared without
 *  case, as the reader looks names up), files over the size limit and packages that would
 *  outgrow the format's 32-bit offsets; nothing is written then. */
bool writePackage(const std::string &szOutput, int32_t nVersion, const std::vector<Source> &sources,
                  std::string &szError);

} // namespace GPKPack
