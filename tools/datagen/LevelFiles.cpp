// Plain text writers over the designs; numbers in the level files are integers (the game
// reads them with atol), path coordinates carry two decimals.

#include "LevelFiles.h"

#include "LevelDesigns.h"
#include "LevelTable.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace datagen {

namespace {

/** Appends printf-formatted text. */
void add(std::string &out, const char *format, ...) __attribute__((format(printf, 2, 3)));
void add(std::string &out, const char *format, ...) {
    // One call can add at most 255 characters, as vsnprintf cuts off whatever goes beyond the
    // buffer. Long sections are therefore written through several calls; split the text again when
    // adding keys to one.
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    out += line;
}

// Rounds to the nearest integer with halves going away from zero, so 2.5 gives 3 and -2.5 gives
// -3, where a plain cast would drop the fraction.
int whole(double v) { return int(std::lround(v)); }

const char *overlayType(OverlayKind kind) {
    switch (kind) {
    case OverlayKind::Mask: return "mask";
    case OverlayKind::Tunnel: return "tunnel";
    case OverlayKind::Bumper: return "bumper";
    case OverlayKind::Steam: return "steam";
    }
    // A kind without a case above is written as a mask.
    return "mask";
}

void addOverlay(std::string &out, int number, const OverlayDesign &o) {
    add(out, "[overlay%d]\ntype=%s\nmask=0\nlayer=%d\nangle=%d\n", number, overlayType(o.kind), o.layer, o.angle);
    // The source rectangle's x1 and y1 lie just past the picture, while the file names the last
    // pixel inside it: a rectangle from 0 to 64 is written as 0 and 63. The switch arrow below is
    // converted the same way.
    add(out, "xsrctopleft=%d\nysrctopleft=%d\nxsrcbottomright=%d\nysrcbottomright=%d\n", o.source.x0, o.source.y0, o.source.x1 - 1,
        o.source.y1 - 1);
    add(out, "xscreen=%d\nyscreen=%d\n", o.x, o.y);
    add(out, "colleftmargin=%d\ncoltopmargin=%d\ncolrightmargin=%d\ncolbottommargin=%d\n", o.marginLeft, o.marginTop, o.marginRight,
        o.marginBottom);
    add(out, "xrotateoffs=0\nyrotateoffs=0\n");
    if (o.kind == OverlayKind::Steam) add(out, "xsteamoffs=%d\nysteamoffs=%d\nsteamperiod=%d\n", o.steamX, o.steamY, o.steamPeriod);
    // Switch numbers count from 1; 0 marks an overlay that shows no switch, and its section gets
    // no arrow keys.
    if (o.switchNumber > 0) {
        const SheetRect &a = sheet::kSwitchArrow;
        add(out, "switch=%d\nxarrowtopleft=%d\nyarrowtopleft=%d\nxarrowbottomright=%d\nyarrowbottomright=%d\n", o.switchNumber, a.x0, a.y0,
            a.x1 - 1, a.y1 - 1);
        add(out, "xarrowscreenoffs=%d\nyarrowscreenoffs=%d\narrowmainangle=%d\narrowaltangle=%d\n", o.arrowX, o.arrowY, o.arrowMainAngle,
            o.arrowAltAngle);
    }
    // Type 0 stands still and gets no animation keys, 1 moves horizontally, and any other value is
    // written as vertical.
    if (o.animType != 0)
        add(out, "animtype=%s\nanimspeed=%.2f\nanimmin=%d\nanimmax=%d\n", o.animType == 1 ? "horizontal" : "vertical", o.animSpeed, o.animMin,
            o.animMax);
    out += "\n";
}

} // namespace

std::string pathFileText(const std::vector<Curve> &paths) {
    std::string out;
    add(out, "*V2,%d\n", int(paths.size()));
    for (const Curve &c : paths) {
        add(out, "*P,#%06x\n", unsigned(c.tag));
        // A path without segments keeps its tag line but gets no "M" line, since there is no first
        // point to read.
        if (c.segments.empty()) continue;
        add(out, "M,0,%.2f,%.2f\n", c.segments[0].p[0].x, c.segments[0].p[0].y);
        // Only the last three control points are written. Each segment starts where the one before
        // it ended, so the p[0] of a later segment is lost unless it equals the previous p[3].
        for (const CubicSegment &s : c.segments)
            add(out, "C,%d,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f\n", s.layer, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y, s.p[3].x, s.p[3].y);
    }
    return out;
}

std::string levelFileText(const LevelDesign &d) {
    std::string out;
    add(out, "[assets]\nbackground=%d\nmask=%d\nlauncher=\npath=%s\nreverselauncher=0\nreverselauncher2=0\n\n", d.background, d.mask,
        d.pathFileName().c_str());
    out += "[launcherpath]\nxoffset=0\nyoffset=0\n\n";
    add(out, "[path]\nxoffset=0\nyoffset=0\nentryangle=%d\nexitangle=%d\nreverse1=\nreverse2=\n\n", whole(d.entry.heading), whole(d.exitAngle));
    // placeLevel gets its positions from these same two functions, so a change in them moves the
    // pieces in the files and in the previews alike.
    Vec2 entry = entryScreenPosition(d.entry), exit = exitScreenPosition(d.exit);
    // Shots vanish in the cannon's box and in the exit's hole, not over their rims.
    add(out, "[entry]\nxscreen=%d\nyscreen=%d\ncolleftmargin=4\ncoltopmargin=6\ncolrightmargin=4\ncolbottommargin=6\n\n", whole(entry.x),
        whole(entry.y));
    add(out, "[exit]\nxscreen=%d\nyscreen=%d\ncolleftmargin=22\ncoltopmargin=22\ncolrightmargin=22\ncolbottommargin=22\n\n", whole(exit.x),
        whole(exit.y));
    // Sections are numbered from 1 by their place in the design's list, and the count starts again
    // for each kind of section. Reordering a list therefore renumbers its sections.
    int number = 1;
    for (const OverlayDesign &o : d.overlays) addOverlay(out, number++, o);
    number = 1;
    // Both tags take the same six-digit form as the "*P" lines of pathFileText, padded with zeros:
    // 0xff becomes #0000ff.
    for (const SwitchDesign &s : d.switches)
        add(out, "[switch%d]\nmain=#%06x\nalt=#%06x\ndefault=%s\n\n", number++, unsigned(s.mainTag), unsigned(s.altTag), s.startOnAlt ? "alt" : "main");
    number = 1;
    for (const PuzzleDesign &p : d.puzzles) {
        add(out, "[puzzle%d]\ngroup=%d\nxscreen=%d\nyscreen=%d\ncolumns=%d\nrows=%d\n", number++, p.group, p.x, p.y, p.columns, p.rows);
        // Row keys also count from 1. A puzzle with an empty matrix gets no matrix lines, only its
        // columns and rows.
        for (size_t r = 0; r < p.matrix.size(); r++) add(out, "matrix%d=%s\n", int(r + 1), p.matrix[r].c_str());
        out += "\n";
    }
    return out;
}

std::vector<Curve> launcherPaths(bool second) {
    // The launcher follows the pointer's x: the first path spans the screen so that it stands
    // where the player touches; the second one runs back along the top, turned over.
    double y = second ? 124 : kLauncherY, from = second ? 800 : 0, to = second ? 0 : 800;
    Curve c;
    c.tag = kMainPathTag;
    // A straight line as one cubic: with the inner control points at the thirds, x grows evenly
    // with the curve's parameter. The first path gets 0, 266.67, 533.33 and 800, the second one
    // the same values backwards.
    CubicSegment s;
    s.p[0] = {from, y};
    s.p[1] = {from + (to - from) / 3, y};
    s.p[2] = {from + 2 * (to - from) / 3, y};
    s.p[3] = {to, y};
    c.segments.push_back(s);
    return {c};
}

std::vector<OutputFile> makeLevelFiles() {
    std::vector<OutputFile> out;
    const std::string dir = "data/config/";
    out.push_back(textFile(dir + "leveltable.ini", makeLevelTableIni()));
    // The level file names its path file through pathFileName(), and the path file is stored under
    // that same call, so the two cannot drift apart.
    for (const LevelDesign &d : levelDesigns()) {
        out.push_back(textFile(dir + d.levelFileName(), levelFileText(d)));
        out.push_back(textFile(dir + d.pathFileName(), pathFileText(d.paths)));
    }
    const LevelDesign &menu = menuDesign();
    out.push_back(textFile(dir + menu.levelFileName(), levelFileText(menu)));
    out.push_back(textFile(dir + menu.pathFileName(), pathFileText(menu.paths)));
    out.push_back(textFile(dir + "launcherdef.fpt", pathFileText(launcherPaths(false))));
    out.push_back(textFile(dir + "launcherdefpvp2.fpt", pathFileText(launcherPaths(true))));
    return out;
}

} // namespace datagen
