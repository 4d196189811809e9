// The desktop's music library: the music folder named in "user-dirs.dirs" (or ~/Music), and
// the songs found in it: MP3 and Ogg files only, in sub-folders too, with every bound kept and
// names fit to show.

#include "KMusicFolder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(MusicFolder, TheXdgFileNamesTheFolder) {
    struct Case {
        const char *lpszText;
        const char *lpszFolder;
    };
    const Case kCases[] = {
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/home/u/Music"},
        {"# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_MUSIC_DIR=\"$HOME/Songs and more\"\n",
         "/home/u/Songs and more"},
        {"  XDG_MUSIC_DIR=\"/srv/music\"  \r\n", "/srv/music"},
        {"XDG_MUSIC_DIR=\"/a\"\nXDG_MUSIC_DIR=\"/b\"\n", "/b"},
        {"XDG_MUSIC_DIR=\"$HOME/\"\n", ""},       // the home folder itself: none
        {"XDG_MUSIC_DIR=\"$HOME\"\n", ""},        // likewise
        {"XDG_MUSIC_DIR=\"Music\"\n", ""},        // neither $HOME/ nor absolute
        {"XDG_MUSIC_DIR=\"$HOMEX/Music\"\n", ""}, // not the home variable
        {"XDG_MUSIC_DIR=$HOME/Music\n", ""},      // not quoted
        {"XDG_MUSIC_DIR=\"$(rm -rf ~)\"\n", ""},  // only read, never run
        {"", ""},
    };
    for (const Case &c : kCases)
        EXPECT_EQ(KMusicFolder::parseUserDirs(c.lpszText, "/home/u"), c.lpszFolder) << c.lpszText;
    EXPECT_EQ(KMusicFolder::parseUserDirs("XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""), "");
}

TEST(MusicFolder, IsFoundFromTheConfigurationOrTheHome) {
    orvtest::SavedEnv home("HOME"), config("XDG_CONFIG_HOME");
    orvtest::TempDir folder;
    orvtest::setEnv("HOME", folder.path());
    orvtest::setEnv("XDG_CONFIG_HOME", folder.file("conf"));
    EXPECT_EQ(KMusicFolder::locate(), folder.path() + "/Music");
    ASSERT_TRUE(orvtest::writeFile(folder.file("conf/user-dirs.dirs"), std::string("XDG_MUSIC_DIR=\"$HOME/Tunes\"\n")));
    EXPECT_EQ(KMusicFolder::locate(), folder.path() + "/Tunes");
    // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(KMusicFolder::locate(), folder.path() + "/Music");
    ASSERT_TRUE(orvtest::writeFile(folder.file(".config/user-dirs.dirs"), std::string("XDG_MUSIC_DIR=\"/srv/x\"\n")));
    EXPECT_EQ(KMusicFolder::locate(), "/srv/x");
}

TEST(MusicFolder, ListsTheMp3AndOggFilesOnly) {
    orvtest::TempDir folder;
    auto add = [&](const std::string &szName, const std::string &szContent = "data") {
        ASSERT_TRUE(orvtest::writeFile(folder.file(szName), szContent));
    };
    add("b song.mp3");
    add("A.OGG");
    add("c.oga");
    add("notes.txt");
    add("cover.jpg");
    add("mp3");
    add("empty.mp3", "");
    add("album/track 1.mp3");
    add("album/disc/track 2.ogg");
    add("bad\x01name.mp3");
    add("\xff\xfe.mp3");
    // Folders below the depth limit are not entered; a link back up the tree is not followed.
    std::string szDeep;
    for (int32_t i = 0; i < KMusicFolder::kMaxDepth; i++)
        szDeep += "d/";
    add(szDeep + "too deep.mp3");
    fs::create_directory_symlink(folder.path(), folder.file("album/loop"));

    const std::vector<KSongFile> songs = KMusicFolder::scan(folder.path());
    std::vector<std::string> names;
    for (const KSongFile &song : songs) {
        names.push_back(song.szName);
        EXPECT_EQ(song.szPath.rfind(folder.path(), 0), 0u) << song.szPath;
    }
    // In the order of their paths, so that an album's songs stay together.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "track 2", "track 1", "b song", "bad?name", "c", "??"}));
}

TEST(MusicFolder, AMissingOrEmptyFolderHasNoSongs) {
    orvtest::TempDir folder;
    EXPECT_TRUE(KMusicFolder::scan(folder.path()).empty());
    EXPECT_TRUE(KMusicFolder::scan(folder.file("missing")).empty());
    EXPECT_TRUE(KMusicFolder::scan("").empty());
    ASSERT_TRUE(orvtest::writeFile(folder.file("file.mp3"), std::string("x")));
    EXPECT_TRUE(KMusicFolder::scan(folder.file("file.mp3")).empty()); // a file is no folder
}

TEST(MusicFolder, NamesAreShownAsValidUtf8WithoutControlCharacters) {
    struct Case {
        std::string szRaw;
        size_t nMax;
        std::string szShown;
    };
    const Case kCases[] = {
        {"plain", 255, "plain"},
        {"caf\xc3\xa9", 255, "caf\xc3\xa9"},
        {"caf\xc3\xa9", 4, "caf"},           // never half a character
        {"a\tb\x7f", 255, "a?b?"},
        {"\xc3", 255, "?"},                  // cut short
        {"\xc0\xaf", 255, "??"},             // overlong
        {"\xe2\x82\xac!", 255, "\xe2\x82\xac!"},
        {std::string(300, 'x'), 255, std::string(255, 'x')},
    };
    for (const Case &c : kCases)
        EXPECT_EQ(KMusicFolder::displayName(c.szRaw, c.nMax), c.szShown) << c.szRaw;
}

} // namespace
