// From layout to level file: the courses, the cannon at the main path's start, the exit at
// its end, the covering pieces as overlays, the side path snapped onto the main path with
// the switch that joins them, and the world's features.

#include "LevelDesigns.h"

#include "FreeGround.h"
#include "LevelFeatures.h"
#include "LevelLayouts.h"

#include <cmath>

namespace datagen {

namespace {

// Builds each level in an order that matters: the main path first, because the side path is
// snapped onto it, then covers and the layout's own puzzles, and last the pieces that need free
// ground. A problem does not stop the building; its text stays in the design, where checkDesign
// reports it. The list and the menu's design are each built on first use and then shared by
// reference. The menu gets paths, entry and exit but no covers or features.
constexpr int kTunnelMargin = 6; // the tunnel's collision box lies this far inside its picture

void addCovers(LevelDesign &design, const Course &course) {
    for (const CoverPiece &piece : course.covers) {
        OverlayDesign o;
        o.kind = piece.tunnel ? OverlayKind::Tunnel : OverlayKind::Mask;
        o.layer = 1;
        o.angle = piece.angle;
        o.source = piece.source;
        // The piece is given by its centre, the overlay by its top-left in whole pixels: a centre
        // at 400 and a width of 75 give 362.5, rounded to 363.
        o.x = int(std::lround(piece.centre.x - piece.source.width() / 2.0));
        o.y = int(std::lround(piece.centre.y - piece.source.height() / 2.0));
        if (piece.tunnel) o.marginLeft = o.marginTop = o.marginRight = o.marginBottom = kTunnelMargin;
        design.overlays.push_back(o);
    }
}

// Keeps the first complaint passed to it and ignores empty ones, so callers can hand over a
// course's problem without testing it.
void note(LevelDesign &design, const std::string &what) {
    if (design.problem.empty() && !what.empty()) design.problem = what;
}

/** The side path, its ends moved exactly onto the main path. */
void addSidePath(LevelDesign &design, std::vector<Waypoint> side) {
    // This refers into design.paths, and the push_back below may move the vector's contents, so it
    // must not be used after that.
    const Curve &main = design.paths[0];
    for (Waypoint *end : {&side.front(), &side.back()}) {
        CurveSample on = nearestOnCurve(main, end->point);
        // An end further off than 3 is noted but still moved, so the path joins the main one
        // either way.
        if (distance(on.point, end->point) > 3) note(design, "a side path that does not start or end on the main path");
        end->point = on.point;
    }
    Course course = buildCourse(side, kSidePathTag);
    note(design, course.problem);
    design.paths.push_back(course.curve);
    addCovers(design, course);
}

LevelDesign designLevel(const LayoutSpec &spec) {
    LevelDesign design;
    design.file = spec.file;
    design.name = "level" + std::to_string(spec.file);
    design.background = spec.background;
    // Worlds count from 0 and overlay sheets from 1.
    design.mask = spec.world + 1;
    design.family = spec.family;
    Course main = buildCourse(spec.main, kMainPathTag);
    note(design, main.problem);
    design.paths.push_back(main.curve);
    // The cannon looks from the first waypoint towards the second, so a layout needs at least two
    // on its main path.
    design.entry = {spec.main[0].point, headingOf(spec.main[1].point - spec.main[0].point), 0};
    design.exit = spec.main.back().point;
    design.exitAngle = std::lround(headingOf(spec.main.back().point - spec.main[spec.main.size() - 2].point));
    addCovers(design, main);
    if (!spec.side.empty()) addSidePath(design, spec.side);
    design.puzzles = spec.puzzles;
    // Made once the paths, covers and given puzzles are in the design. Pieces placed from here on
    // are reported to it with block, so whoever comes first gets the better ground; the switch
    // plate leads because it must stand near the fork.
    FreeGround ground(design);
    if (design.paths.size() > 1) {
        SwitchDesign s;
        s.startOnAlt = spec.wish.switchStartsOnSide;
        design.switches.push_back(s);
        placeSwitchPlate(design, ground);
    }
    placePuzzles(design, spec.wish, ground);
    placeBumpers(design, spec.wish, ground);
    placeSteamVents(design, spec.wish, ground);
    return design;
}

std::vector<LevelDesign> buildDesigns() {
    std::vector<LevelDesign> out;
    for (const LayoutSpec &spec : layoutSpecs()) out.push_back(designLevel(spec));
    return out;
}

} // namespace

const char *familyName(CourseFamily family) {
    switch (family) {
    case CourseFamily::Rows: return "rows";
    case CourseFamily::Arches: return "arches";
    case CourseFamily::Columns: return "columns";
    case CourseFamily::Spiral: return "spiral";
    case CourseFamily::Loop: return "loop";
    case CourseFamily::FigureEight: return "figure eight";
    case CourseFamily::Waves: return "waves";
    case CourseFamily::Lanes: return "lanes";
    }
    return "?";
}

const std::vector<LevelDesign> &levelDesigns() {
    // Built on the first call and never changed, so the pointers handed out by the two finders
    // stay valid.
    static const std::vector<LevelDesign> designs = buildDesigns();
    return designs;
}

const LevelDesign *findLevelDesign(int file) {
    for (const LevelDesign &d : levelDesigns())
        if (d.file == file) return &d;
    return nullptr;
}

const LevelDesign *designOnBackground(int background) {
    for (const LevelDesign &d : levelDesigns())
        if (d.background == background) return &d;
    return nullptr;
}

const LevelDesign &menuDesign() {
    static const LevelDesign menu = [] {
        LayoutSpec spec = menuLayout();
        LevelDesign design;
        design.file = 0;
        design.name = "menu";
        design.background = spec.background;
        design.mask = 1;
        for (const auto *points : {&spec.main, &spec.side}) {
            if (points->size() < 2) continue;
            // The tag depends on whether a path has been added yet, so the first usable one is
            // tagged as the main path.
            Course course = buildCourse(*points, design.paths.empty() ? kMainPathTag : kSidePathTag);
            note(design, course.problem);
            design.paths.push_back(course.curve);
        }
        if (!spec.main.empty()) {
            design.entry = {spec.main[0].point, headingOf(spec.main[1].point - spec.main[0].point), 0};
            design.exit = spec.main.back().point;
        }
        return design;
    }();
    return menu;
}

} // namespace datagen
