#pragma once
// The stored files' tests: a state folder of the test's own, the level and minigame objects,
// an active player named "Player", a channel name, and a game folder of the test's own whose
// data set holds the level file that the sample games under way start from.

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class GLevel;
class GMinigame;

namespace persisttest {

class PersistFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string &name) const { return _szFolder + "/" + name; }
    bool exists(const std::string &name) const;
    /** The files of the state folder, sorted. */
    std::vector<std::string> files() const;

    /** Moves the state folder into a new folder of the memory file system when there is one
     *  (for tests that write much and care about process kills, not power cuts). */
    void useMemoryFolder();

    /** Writes a file into the game folder's configuration files ("data/config/"). */
    void writeConfig(const std::string &name, const std::string &text);

    orvtest::TempDir _dir;
    orvtest::TempDir _gameDir;
    /** The state folder: _dir, or the memory folder. */
    std::string _szFolder;
    std::string _szMemoryFolder;
    GLevel *_lpLevel = nullptr;
    GMinigame *_lpMinigame = nullptr;
};

/** Bytes of a file (empty when missing). */
std::vector<uint8_t> bytesOf(const std::string &path);
/** The little-endian 32-bit word at an offset of a file's bytes. */
uint32_t wordAt(const std::vector<uint8_t> &bytes, size_t nOffset);
/** Makes a sparse file of nSize bytes. */
bool makeSparseFile(const std::string &path, uint64_t nSize);

} // namespace persisttest
