// Text outputs: Info.plist (XML property list written directly), "channel.dat",
// "worlds.ini" from the world table, "upgrades_device.ini", the local game service's
// achievement descriptions in every language (Achievements.cpp) and the credits' pages.

#include "ConfigFiles.h"

#include "Achievements.h"
#include "WorldMap.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace datagen {

std::string makeInfoPlist() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n"
           "<dict>\n"
           "\t<key>CFBundleDisplayName</key>\n\t<string>Orvalune HD</string>\n"
           "\t<key>CFBundleName</key>\n\t<string>Orvalune HD</string>\n"
           "\t<key>CFBundleIdentifier</key>\n\t<string>com.quillmoorgames.orvalunehd</string>\n"
           "\t<key>CFBundleShortVersionString</key>\n\t<string>1.0</string>\n"
           "\t<key>CFBundleVersion</key>\n\t<string>1.0</string>\n"
           "\t<key>enable_GLES2</key>\n\t<string>yes</string>\n"
           "\t<key>enable_SplashScreen</key>\n\t<string>no</string>\n"
           "\t<key>enable_AutoRotatePortrait</key>\n\t<string>no</string>\n"
           "\t<key>enable_AutoRotateLandscape</key>\n\t<string>yes</string>\n"
           "</dict>\n"
           "</plist>\n";
}

std::string makeWorldsIni() {
    std::string out;
    char line[128];
    auto key = [&](const char *name, float v) {
        std::snprintf(line, sizeof line, "%s=%d\n", name, int(std::lround(v)));
        out += line;
    };
    int number = 1;
    for (const WorldPath &w : worldPaths()) {
        std::snprintf(line, sizeof line, "[world%d]\n", number++);
        out += line;
        key("levels", float(w.levels));
        MapPoint centre = worldPathPoint(w, 0.5f);
        key("xmapcenter", centre.x);
        key("ymapcenter", centre.y);
        key("xpathstart", w.start.x);
        key("ypathstart", w.start.y);
        key("xpathctrl1", w.ctrl1.x);
        key("ypathctrl1", w.ctrl1.y);
        key("xpathctrl2", w.ctrl2.x);
        key("ypathctrl2", w.ctrl2.y);
        key("xpathend", w.end.x);
        key("ypathend", w.end.y);
        out += "\n";
    }
    std::snprintf(line, sizeof line, "[world%d]\nlevels=0\n", number);
    out += line;
    return out;
}

std::string makeUpgradesIni() {
    // The price of each step is set so that a player who catches most coins can buy about one
    // step of each of the shop's four upgrades per world, the upgrades reaching level 5 in
    // world 5 or 6. The coins of a world, caught in full:
    // - each wave's pusher explodes with five coins once the balls in front of it are gone, and
    //   a level sends three waves (more on the puzzle levels, until their grids break); a chain
    //   reaction or a combo lets a bonus item fall, a one-coin item among about a dozen kinds,
    //   the coins' cooldown of 10 s keeping them to about five in a level of two or three
    //   minutes: some 20 coins a level, 200 to 240 a world;
    // - a minigame before the first level of worlds 2 to 9 and before the level after the middle
    //   of worlds 1 to 9 deals w + 4 colour balloons, each giving four five-coin bags once fully
    //   shot, and (w - 1) / 3 + 1 mines, each giving three bags when left until the balloons are
    //   gone: 115 coins a minigame in world 1 up to 305 in world 9.
    // World 1 (one minigame) thus yields about 315 coins, world 2 about 470, world 3 about 530,
    // world 4 about 600 and world 5 about 640. With four fifths of them caught, four steps of
    // price[n] match the coins of world n + 1.
    return "[cost]\n"
           "strength1=60\n"
           "strength2=90\n"
           "strength3=105\n"
           "strength4=120\n"
           "strength5=130\n";
}

std::string makeChannelDat() { return "QuillmoorGames\n"; }

std::string makeCreditsTxt() {
    // One page a line, its rows separated by "^": the team that makes this game as the data set
    // names it, the libraries it is built on with their licences, and the version.
    static const char *const kPages[] = {
        "www.quillmoorgames.example",
        "Quillmoor Games",
        "The Tessel team",
        "The Orvalune HD team",
        "The Orvalune HD team^Quillmoor Games",
        "The game team^The engine team^The data set team",
        "SDL2 - zlib^Mesa - MIT^OpenAL Soft - LGPL^Box2D - MIT",
        "libpng - libpng^libjpeg-turbo - BSD^zlib - zlib^minizip - zlib",
        "libvorbis - BSD^mpg123 - LGPL^libplist - LGPL^",
        "Quillmoor Games",
        "The data set generator",
        "The Orvalune HD team",
        "The data set generator",
        "The data set generator",
        "The level generator^The world map generator^The Orvalune HD team",
        "The Orvalune HD team",
        "The game team^The engine team^The data set team",
        "libcurl - curl^nlohmann json - MIT^FreeType - FTL^DejaVu fonts - free",
        "LAME - LGPL^libvorbisenc - BSD^GoogleTest - BSD^CMake - BSD",
        "VERSION 1.0.7",
    };
    std::string out;
    for (const char *page : kPages)
        out += std::string(page) + "\n";
    return out;
}

std::vector<OutputFile> makeConfigFiles() {
    std::vector<OutputFile> out = {textFile("Info.plist", makeInfoPlist()),
                                   textFile("data/config/channel.dat", makeChannelDat()),
                                   textFile("data/config/credits.txt", makeCreditsTxt()),
                                   textFile("data/config/worlds.ini", makeWorldsIni()),
                                   textFile("data/config/upgrades_device.ini", makeUpgradesIni())};
    for (OutputFile &file : makeAchievementFiles())
        out.push_back(std::move(file));
    return out;
}

} // namespace datagen
