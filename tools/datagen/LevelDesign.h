#pragma once
// One level file as the generator designs it: the ball path (a main path from the entry
// cannon to the exit and at most one side path that leaves and rejoins it), the cannon and
// the exit, and the overlays, switches and puzzles, in the game's screen coordinates. The
// level file, the path file, the track painted into the background and the preview are all
// written from this one record.

#include "Curve.h"
#include "CurveBuilder.h"
#include "OverlaySheet.h"

#include <string>
#include <vector>

namespace datagen {

/** Sub-path colour tags of the path files (never 0xff0000, which an empty name would match). */
constexpr uint32_t kMainPathTag = 0x2f8fff;
constexpr uint32_t kSidePathTag = 0xffa020;

enum class OverlayKind { Mask = 1, Tunnel = 2, Bumper = 3, Steam = 4 };

/** The shape a course has, as players of the genre name it (the preview sheet's labels). */
enum class CourseFamily {
    Rows,        // rows across the screen, joined by U-turns, winding down to the exit
    Arches,      // nested arches standing on the bottom of the field, the exit inside the last
    Columns,     // runs up and down the screen
    Spiral,      // laps winding in to the exit in the middle
    Loop,        // a course that ties a loop under itself, crossing on a bridge
    FigureEight, // two loops turning opposite ways, crossing on a bridge
    Waves,       // long curves and waves
    Lanes,       // two paths side by side: a side path runs along the main one, a switch between
};
constexpr int kCourseFamilyCount = 8;
/** "spiral", "figure eight"... */
const char *familyName(CourseFamily family);

struct OverlayDesign {
    OverlayKind kind = OverlayKind::Mask;
    int layer = 1;
    int angle = 0;
    SheetRect source{};
    int x = 0, y = 0;                                 // top-left on the screen
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    int steamX = 0, steamY = 0, steamPeriod = 0;      // steam: the mouth, from the top-left
    int switchNumber = 0;                             // 1..5: the switch whose arrow it shows
    int arrowX = 0, arrowY = 0, arrowMainAngle = 0, arrowAltAngle = 0;
    int animType = 0;                                 // 0 none, 1 horizontal, 2 vertical
    double animSpeed = 1;
    int animMin = 0, animMax = 0;                     // centre coordinates of the swing
};

struct SwitchDesign {
    uint32_t mainTag = kMainPathTag, altTag = kSidePathTag;
    bool startOnAlt = false;
};

struct PuzzleDesign {
    int group = 0; // 0: a group of its own
    int x = 0, y = 0, columns = 0, rows = 0;
    std::vector<std::string> matrix; // one string of '0' (hole) and '1' per row; empty: all cells
};

struct LevelDesign {
    int file = 0;        // level file number ("level%d.ini")
    int background = 0;  // 1..50
    int mask = 0;        // 1..10, the world's overlay sheet
    std::vector<Curve> paths; // [0] main path from the cannon to the exit, [1] side path
    CurveMark entry;     // the cannon's pivot (middle of its back edge) and heading
    Vec2 exit;           // centre of the exit hole: the main path's end
    double exitAngle = 0;
    std::vector<OverlayDesign> overlays;
    std::vector<SwitchDesign> switches;
    std::vector<PuzzleDesign> puzzles;
    CourseFamily family = CourseFamily::Rows;
    std::string problem; // what could not be built as designed; empty when all is well

    std::string name;    // "level7", "menu": the level file is name + ".ini", its path file name + ".fpt"

    std::string levelFileName() const { return name + ".ini"; }
    std::string pathFileName() const { return name + ".fpt"; }
};

// The pictures the game draws at the entry and the exit, and how it places them.
constexpr int kCannonBaseWidth = 50, kCannonBaseHeight = 70, kCannonBarrel = 43;
constexpr int kExitWidth = 131, kExitHeight = 130;
/** The entry keys "xscreen", "yscreen": the cannon base's top-left before turning. */
inline Vec2 entryScreenPosition(const CurveMark &entry) { return {entry.point.x, entry.point.y - kCannonBaseHeight / 2.0}; }
/** The exit keys "xscreen", "yscreen": the exit picture's top-left. */
inline Vec2 exitScreenPosition(Vec2 centre) { return {centre.x - kExitWidth / 2.0, centre.y - kExitHeight / 2.0}; }

// The play field the chain keeps to: above the launcher and the bar, inside the screen.
constexpr double kFieldLeft = 20, kFieldRight = 780, kFieldTop = 20, kFieldBottom = 446;
/** A ball's radius on the screen. */
constexpr double kBallRadius = 18;
/** Balls closer to the path's start than this are still inside the cannon. */
constexpr double kHiddenInCannon = 20;
/** The launcher's line: a straight path across the screen at this height. */
constexpr double kLauncherY = 512;

} // namespace datagen
