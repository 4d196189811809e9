#pragma once
// The desktop's music library: the MP3 and Ogg files of the user's music folder. The folder is
// the XDG music folder ("XDG_MUSIC_DIR" of "user-dirs.dirs" in $XDG_CONFIG_HOME, by default
// ~/.config), else ~/Music. The folder is only read: nothing of a file name ever reaches a
// command line, and every count, depth and size is bounded.

#include <cstdint>
#include <string>
#include <vector>

/** One song file: its path and a name to show (the file name without its extension, as valid
 *  UTF-8 without control characters). */
struct KSongFile {
    std::string szPath;
    std::string szName;
};

namespace KMusicFolder {

/** At most this many songs, this many folders deep; larger or empty files are left out. */
constexpr size_t kMaxSongs = 2000;
constexpr int32_t kMaxDepth = 8;
constexpr uintmax_t kMaxFileSize = uintmax_t(1) << 30;
/** At most this many files and folders are looked at. */
constexpr size_t kMaxEntries = 100000;

/** The user's music folder; "" when there is no home folder to find it from. */
std::string locate();

/** The music folder named in the text of a "user-dirs.dirs" file: a line
 *  XDG_MUSIC_DIR="$HOME/..." or XDG_MUSIC_DIR="/..."; "" when there is none, or when it names
 *  the home folder itself (which the XDG rules take as "no music folder"). */
std::string parseUserDirs(const std::string &szText, const std::string &szHome);

/** The songs under a folder, sorted by path: regular files ending in ".mp3", ".ogg" or ".oga"
 *  in any case, of 1 byte to kMaxFileSize; folders reached through symbolic links are not
 *  entered, unreadable ones are skipped. Empty for a folder that does not exist. */
std::vector<KSongFile> scan(const std::string &szFolder);

/** A name fit to show: invalid UTF-8 and control characters become "?", at most nMaxBytes
 *  bytes, never cutting a character. */
std::string displayName(const std::string &szRaw, size_t nMaxBytes);

} // namespace KMusicFolder
