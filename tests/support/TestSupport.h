#pragma once
// Small helpers shared by the test programs: a temporary folder that cleans up after
// itself, whole-file reads and writes, and the environment.

#include <cstdint>
#include <string>
#include <vector>

namespace orvtest {

/** A fresh folder under the system's temporary folder, removed with everything in it. */
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &path() const { return _szPath; }
    /** The path of a name inside the folder. */
    std::string file(const std::string &name) const { return _szPath + "/" + name; }

private:
    std::string _szPath;
};

/** Writes bytes to a file, making its parent folders; returns false on failure. */
bool writeFile(const std::string &path, const void *data, size_t size);
bool writeFile(const std::string &path, const std::string &text);
/** Reads a whole file; empty when it cannot be read. */
std::vector<uint8_t> readFile(const std::string &path);
/** The same as text. */
std::string readText(const std::string &path);

/** Sets an environment variable for the rest of the test program. */
void setEnv(const char *name, const std::string &value);

/** Puts an environment variable back as it was (set or not) when the object goes. */
class SavedEnv {
public:
    explicit SavedEnv(const char *name);
    ~SavedEnv();
    SavedEnv(const SavedEnv &) = delete;
    SavedEnv &operator=(const SavedEnv &) = delete;

private:
    std::string _szName, _szValue;
    bool _bSet;
};

} // namespace orvtest
