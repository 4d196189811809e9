#pragma once
// The constant tables behind the game's resource ids: pictures 0 to 159, sounds 160 to 187
// (sound id = resource id - 160), the music tracks and the fixed splice tables of the three
// pictures cut by hand.

#include "KGraphicHelper.h"

#include <cstdint>

/** Where a game file lives: the prefix that GGame::getPath puts before its name. */
enum GResourceType : int32_t {
    G_PATH_DATA = 0,
    G_PATH_CONFIG = 1,
    G_PATH_IMAGES = 2,
    G_PATH_SFX = 3,
    G_PATH_MUSIC = 4,
    G_PATH_STATE = 5,
};

/** The picture ids that the framework itself names (rows of the picture table). */
enum GPictureId : int32_t {
    G_GFX_CHANNEL = 7,
    G_GFX_LOADING = 9,
    G_GFX_LOADING_BALLS = 10,
    G_GFX_PARTICLES = 11,
    G_GFX_MENU_MAIN = 14,
    /** "ecranbigvierge.tga", cut by the big-screen splice table. */
    G_GFX_BIG_SCREEN_BLANK = 25,
    /** "map.jpg", cut by the map splice table. */
    G_GFX_MAP = 33,
    /** "storypaper1.jpg" to "storypaper10.jpg", cut by the paper splice table. */
    G_GFX_STORY_PAPER_FIRST = 42,
    G_GFX_STORY_PAPER_LAST = 51,
    /** "ecranbig.tga", cut by the big-screen splice table. */
    G_GFX_BIG_SCREEN = 58,
};

/** Sound ids: rows of the sound table. */
typedef int32_t GSoundId;
/** Music ids: rows of the music table. */
typedef int32_t GMusicId;

/** One picture row. A row without a file name holds no picture (ids 151 to 159). */
struct GGfxEntry {
    const char *lpszFileName;
    /** 0: 16-bit colour; 1 and 2: true colour. */
    int32_t nQuality;
    bool bSplice;
    /** The loading screen loads it. */
    bool bStart;
};

struct GSfxEntry {
    const char *lpszFileName;
    int32_t nVolume;
    bool bOnDemand;
    int32_t nUnused;
};

struct GMusicEntry {
    const char *lpszFileName;
    int32_t nVolume;
};

/** One world of "worlds.ini": its level count, the stops of its map path, the map centre and
 *  the path as a cubic bezier (start, two control points, end). */
struct GMapWorld {
    int32_t nLevels;
    int32_t nMapStops;
    float fXMapCenter, fYMapCenter;
    double fXPathStart, fYPathStart;
    double fXPathCtrl1, fYPathCtrl1;
    double fXPathCtrl2, fYPathCtrl2;
    double fXPathEnd, fYPathEnd;
};
static_assert(sizeof(GMapWorld) == 80, "a world record is 80 bytes");

namespace GResources {

constexpr int32_t kGfxCount = 160;
/** Ids 0 to this one have a picture row; the rows after it up to 159 are empty. */
constexpr int32_t kLastGfxRow = 150;
constexpr int32_t kSfxCount = 28;
constexpr int32_t kFirstSfxId = 160;
constexpr int32_t kLastResourceId = kFirstSfxId + kSfxCount - 1;
constexpr int32_t kMusicCount = 6;
/** The title music: row 0 of the music table, played by the menu and between screens. */
constexpr GMusicId kTitleMusic = 0;
/** Room for the world records: the ten worlds and the empty record that ends them. */
constexpr int32_t kWorldCount = 11;
/** "worlds.ini" must hold exactly this many worlds with this many levels in all. */
constexpr int32_t kPlayedWorlds = 10;
constexpr int32_t kLevelCount = 111;

/** The resource ids the loading screen walks through. */
constexpr int32_t kFirstLoadingId = 12;
constexpr int32_t kLastLoadingPicture = 159;

/** True when the id names a picture row that holds a file. */
bool isPictureId(int32_t nId);
/** True for 160 to 187. */
bool isSoundId(int32_t nId);
/** The fixed splice table of a picture id, or null. */
KGraphicSpliceStruct *spliceTableFor(int32_t nId);

} // namespace GResources
