// The stored files' test set-up.

#include "PersistFixture.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMinigame.h"
#include "KMiscTools.h"
#include "KResource.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace persisttest {

// Points the game's static state at this test's own folders and objects. The level and minigame
// belong to the fixture; GGame only holds pointers to them, which TearDown takes back.
void PersistFixture::SetUp() {
    _szFolder = _dir.path();
    snprintf(GGame::_szGameStatePath, sizeof(GGame::_szGameStatePath), "%s", _szFolder.c_str());
    snprintf(GApp::_szChannelName, sizeof(GApp::_szChannelName), "%s", "test channel");
    GGame::resetPlayers();
    // Comes after resetPlayers, which would overwrite the name.
    snprintf(GGame::_player[0].szName, sizeof(GGame::_player[0].szName), "%s", "Player");
    GGame::_nActivePlayer = 0;
    _lpLevel = new GLevel(nullptr);
    _lpLevel->_nActiveState = 1;
    _lpMinigame = new GMinigame(nullptr);
    GGame::_lpLevel = _lpLevel;
    GGame::_lpMinigame = _lpMinigame;
    KMiscTools::setGameFolder(_gameDir.path().c_str());
    // Resources are dropped and set up anew once the game folder is known, so none stay from an
    // earlier test.
    KResource::cleanup();
    KResource::initialize();
    // The level file of the sample games under way (SavedGameSamples).
    writeConfig("level12.ini", "[assets]\nbackground=12\nmask=3\npath=level12.fpt\n");
}

void PersistFixture::writeConfig(const std::string &name, const std::string &text) {
    // A failed ASSERT returns from this function only; the caller carries on with the failure
    // recorded.
    ASSERT_TRUE(orvtest::writeFile(_gameDir.file("data/config/" + name), text));
}

void PersistFixture::TearDown() {
    // GGame lets go of both objects before they are deleted, so its pointers never dangle.
    GGame::_lpMinigame = nullptr;
    GGame::_lpLevel = nullptr;
    delete _lpMinigame;
    delete _lpLevel;
    GGame::_szGameStatePath[0] = '\0';
    GGame::resetPlayers();
    KResource::cleanup();
    if (!_szMemoryFolder.empty())
        std::filesystem::remove_all(_szMemoryFolder);
}

void PersistFixture::useMemoryFolder() {
    char szTemplate[] = "/dev/shm/orvtest-XXXXXX";
    // On failure the test simply stays in the folder from SetUp.
    if (!mkdtemp(szTemplate))
        return;
    // Kept in its own field too, which tells TearDown to remove the folder.
    _szMemoryFolder = _szFolder = szTemplate;
    snprintf(GGame::_szGameStatePath, sizeof(GGame::_szGameStatePath), "%s", _szFolder.c_str());
}

bool PersistFixture::exists(const std::string &name) const { return std::filesystem::exists(path(name)); }

std::vector<std::string> PersistFixture::files() const {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(_szFolder))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Little-endian: 78 56 34 12 gives 0x12345678. The caller must ensure that four bytes exist from
// nOffset on.
uint32_t wordAt(const std::vector<uint8_t> &bytes, size_t nOffset) {
    return uint32_t(bytes[nOffset]) | uint32_t(bytes[nOffset + 1]) << 8 | uint32_t(bytes[nOffset + 2]) << 16 |
           uint32_t(bytes[nOffset + 3]) << 24;
}

// Empty when the file is missing, cannot be opened or reads short, so a partial content is never
// returned.
std::vector<uint8_t> bytesOf(const std::string &path) {
    std::vector<uint8_t> bytes;
    std::error_code error;
    uintmax_t nSize = std::filesystem::file_size(path, error);
    if (error)
        return bytes;
    bytes.resize(nSize);
    FILE *lpFile = fopen(path.c_str(), "rb");
    if (!lpFile || fread(bytes.data(), 1, bytes.size(), lpFile) != bytes.size())
        bytes.clear();
    if (lpFile)
        fclose(lpFile);
    return bytes;
}

bool makeSparseFile(const std::string &path, uint64_t nSize) {
    int nFd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (nFd < 0)
        return false;
    // Sets the size without writing data, so even a huge file takes next to no space where the
    // file system supports holes.
    bool bDone = ftruncate(nFd, static_cast<off_t>(nSize)) == 0;
    close(nFd);
    return bDone;
}

} // namespace persisttest
