// One job per level file paints its background once and draws every level that plays it.
// Pieces are drawn the way the game blits them (turned about their middle, mirrored where
// the game mirrors); the paths are drawn as lines on top: the main path in cyan, the side
// path in orange, stretches under covers dashed, the last 800 units before the exit in red.

#include "LevelPreview.h"

#include "CourseSheet.h"
#include "DifficultyChart.h"
#include "FontFace.h"
#include "JobRunner.h"
#include "LevelDesigns.h"
#include "LevelPlacement.h"
#include "LevelTable.h"
#include "PictureWriter.h"
#include "Pictures.h"
#include "Shapes.h"
#include "TextPainter.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace datagen {

namespace {


/** Draws a rectangle of src with its top-left at (x, y), turned and mirrored as the game does. */
void blitTurned(Canvas &dst, const Canvas &src, SheetRect r, double x, double y, double angle, bool flipX, bool flipY = false,
                double cx = 0, double cy = 0, float alpha = 1) {
    const double w = r.width(), h = r.height();
    Quad q = turnedPicture(x, y, w, h, angle, cx, cy);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (Vec2 p : q) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    Vec2 pivot{x + w / 2 + cx, y + h / 2 + cy};
    double a = angle * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    for (int py = std::max(0, int(y0)); py <= std::min(dst.height() - 1, int(y1)); py++)
        for (int px = std::max(0, int(x0)); px <= std::min(dst.width() - 1, int(x1)); px++) {
            // Undo the turn: back into the picture's own frame.
            double vx = px + 0.5 - pivot.x, vy = py + 0.5 - pivot.y;
            double ux = vx * c - vy * s, uy = vx * s + vy * c;
            double lx = ux + pivot.x - x, ly = uy + pivot.y - y;
            if (lx < 0 || ly < 0 || lx >= w || ly >= h) continue;
            int sx = flipX ? int(w - lx) : int(lx), sy = flipY ? int(h - ly) : int(ly);
            dst.blend(px, py, src.get(r.x0 + std::min(sx, r.width() - 1), r.y0 + std::min(sy, r.height() - 1)), alpha);
        }
}

void line(Canvas &c, Vec2 a, Vec2 b, float width, const Color &colour) {
    c.fillShape(float(std::min(a.x, b.x) - width - 1), float(std::min(a.y, b.y) - width - 1), float(std::max(a.x, b.x) + width + 1),
                float(std::max(a.y, b.y) + width + 1),
                [=](float x, float y) { return sdf::segment(x, y, float(a.x), float(a.y), float(b.x), float(b.y), width / 2); }, colour);
}

void outline(Canvas &c, const Quad &q, const Color &colour, bool dashed = false) {
    for (size_t i = 0; i < 4; i++) {
        Vec2 a = q[i], b = q[(i + 1) % 4];
        if (!dashed) {
            line(c, a, b, 1.5f, colour);
            continue;
        }
        double len = distance(a, b);
        for (double t = 0; t < len; t += 12) line(c, a + (b - a) * (t / len), a + (b - a) * (std::min(t + 6, len) / len), 1.5f, colour);
    }
}

Canvas picture(const std::string &name) {
    const PictureSpec *spec = findPicture(name);
    return spec ? spec->paint(spec->width, spec->height) : Canvas(1, 1);
}

void drawPath(Canvas &c, const Curve &curve, const Color &colour, bool main) {
    std::vector<CurveSample> s = sampleCurve(curve, 4);
    const double total = s.empty() ? 0 : s.back().along;
    for (size_t i = 1; i < s.size(); i++) {
        bool under = s[i].layer != 0;
        if (under && (int(s[i].along) / 8) % 2) continue;
        Color col = main && total - s[i].along < 800 ? mix(colour, hex(0xFF3030), 0.8f) : colour;
        line(c, s[i - 1].point, s[i].point, under ? 2.0f : 3.0f, withAlpha(col, 0.9f));
    }
    // Chevrons along the way, and a dot every ball length for the first waves' room.
    for (size_t i = 40; i + 2 < s.size(); i += 40) {
        Vec2 p = s[i].point, d = s[i].direction, n{-d.y, d.x};
        line(c, p - d * 7 + n * 6, p, 2.5f, hex(0xFFFFFF));
        line(c, p - d * 7 - n * 6, p, 2.5f, hex(0xFFFFFF));
    }
}

void drawPuzzle(Canvas &c, const PuzzleDesign &p) {
    for (int r = 0; r < p.rows; r++)
        for (int col = 0; col < p.columns; col++) {
            bool hole = size_t(r) < p.matrix.size() && size_t(col) < p.matrix[size_t(r)].size() && p.matrix[size_t(r)][size_t(col)] == '0';
            float x = float(p.x + 36 * col), y = float(p.y + 36 * r);
            if (hole) {
                c.fillShape(x, y, x + 36, y + 36, [=](float px, float py) { return sdf::roundBox(px, py, x + 14, y + 14, x + 22, y + 22, 2); },
                            Color{1, 1, 1, 0.3f});
                continue;
            }
            c.fillShape(x, y, x + 36, y + 36, [=](float px, float py) { return sdf::roundBox(px, py, x + 3, y + 3, x + 33, y + 33, 7); },
                        Color{0.15f, 0.1f, 0.3f, 0.85f});
            c.fillShape(x, y, x + 36, y + 36, [=](float px, float py) { return sdf::roundBox(px, py, x + 8, y + 8, x + 28, y + 28, 5); },
                        hex(0xE8C860));
        }
    outline(c, turnedPicture(p.x, p.y, 36.0 * p.columns, 36.0 * p.rows, 0), hex(0xFFE060));
}

/** The parts of the screen the game keeps for itself: the launcher and the bar; on a plan also
 *  the launcher's line and the corner. */
void drawFrame(Canvas &c, const Canvas &launcher, const Canvas &bar, bool plan) {
    blitTurned(c, launcher, {0, 0, 200, 170}, 400 - 95, kLauncherY - 42, 0, false);
    for (int k = 0; k < 4; k++) blitTurned(c, bar, {0, 48 * k, 800, 48 * (k + 1)}, 200.0 * k, 552, 0, false);
    if (!plan) return;
    line(c, {0, kLauncherY}, {800, kLauncherY}, 1.0f, Color{1, 1, 1, 0.5f});
    outline(c, turnedPicture(697, 569, 103, 31, 0), hex(0xFF60FF), true);
}

struct Art {
    Canvas cannonBase = picture("canonbase.tga"), cannonAnim = picture("canonanim.tga"), exit = picture("exit.tga");
    Canvas launcher = picture("lanceur.tga"), bar = picture("barre.tga");
};

void caption(Canvas &c, const std::string &text, float y = 18) {
    const FontFace face(dejavuPath("DejaVuSansCondensed-Bold.ttf"), 14); // one per call: faces are not shared between threads
    TextLook look;
    look.outline = Color{0, 0, 0, 1};
    look.outlineWidth = 2;
    paintText(c, face, text, 8, y, look);
}

/** The level as the player sees it; a plan adds the paths, the steam's reach, the bumpers'
 *  swing and the wreck's place. */
Canvas drawLevel(const LevelDesign &d, const PlacedLevel &p, const Canvas &background, const Canvas &sheetCanvas, const Art &art, bool plan) {
    Canvas c(800, 600);
    blitTurned(c, background, {0, 0, 800, 600}, 0, 0, 0, p.mirror);
    for (int layer : {1, 0, -1})
        for (const PlacedOverlay &o : p.overlays) {
            if (o.design.layer != layer) continue;
            blitTurned(c, sheetCanvas, o.design.source, o.design.x, o.design.y, o.design.angle, o.flipped);
            if (o.design.switchNumber > 0)
                blitTurned(c, sheetCanvas, sheet::kSwitchArrow, o.arrow.x, o.arrow.y, d.switches.empty() || !d.switches[0].startOnAlt ? o.arrowMain : o.arrowAlt, false);
            if (!plan) continue;
            if (o.design.kind == OverlayKind::Steam) {
                Vec2 dir = headingVector(-o.design.angle);
                line(c, o.steam, o.steam + dir * 100, 10.0f, Color{0.9f, 0.95f, 1, 0.35f});
            }
            if (o.design.animType == 1)
                line(c, {double(o.design.animMin), o.design.y + 32.0}, {double(o.design.animMax), o.design.y + 32.0}, 1.5f, hex(0xFFE060));
        }
    for (const PuzzleDesign &puzzle : p.puzzles) drawPuzzle(c, puzzle);
    // The cannon: its barrel frame, then the base over it, as the game draws the gate.
    const double a = p.entryAngle, u = kCannonBaseWidth - 10 + 9;
    Vec2 frame = p.entryPosition + headingVector(a) * u + Vec2{0, kCannonBaseHeight / 2.0 - 30};
    blitTurned(c, art.cannonAnim, {0, 0, 43, 61}, frame.x, frame.y, -a, false, false, -21, 0);
    blitTurned(c, art.cannonBase, {0, 0, kCannonBaseWidth, kCannonBaseHeight}, p.entryPosition.x, p.entryPosition.y, -a, false, false,
               -kCannonBaseWidth / 2.0, 0);
    blitTurned(c, art.exit, {0, 0, kExitWidth, kExitHeight}, p.exitPosition.x, p.exitPosition.y, p.exitFlipped ? p.exitAngle : -p.exitAngle,
               p.exitFlipped);
    drawFrame(c, art.launcher, art.bar, plan);
    if (!plan) return c;
    if (!p.puzzles.empty()) outline(c, entryWreck(p), hex(0xFF9040), true);
    for (size_t i = p.paths.size(); i-- > 0;) drawPath(c, p.paths[i], i == 0 ? hex(0x40E0FF) : hex(0xFFA030), i == 0);
    return c;
}

std::string describe(const LevelEntry &e, const LevelDesign &d) {
    char text[256];
    std::snprintf(text, sizeof text, "Level %d (world %d%s)  file %d%s, %s  %d colours  speed %d  path %.0f", e.level, e.world + 1,
                  e.arena ? ", arena" : "", d.file, e.mirror ? " mirrored" : "", familyName(d.family), e.colors, e.speed,
                  curveLength(d.paths[0]));
    std::string out = text;
    if (d.paths.size() > 1) out += "  side " + std::to_string(int(curveLength(d.paths[1])));
    if (!d.puzzles.empty()) out += "  puzzles " + std::to_string(d.puzzles.size()) + " (hits " + std::to_string(e.puzzleHits) + ")";
    if (e.tutorial) out += "  tutorial";
    if (!d.problem.empty()) out += "  PROBLEM: " + d.problem;
    return out;
}

/** How the headless player played the level, "" when it has no row. */
std::string howPlayed(const std::vector<PlayedLevel> &played, int level) {
    for (const PlayedLevel &r : played) {
        if (r.level != level) continue;
        char text[160];
        std::snprintf(text, sizeof text, "Played: %s after %.0f s, %d shots, score %d, the chain came %.0f%% of the way", r.result.c_str(),
                      r.seconds, r.shots, r.score, r.reach * 100);
        return text;
    }
    return "";
}

/** The pictures of every level that plays a level file; the file's own drawing, unmirrored,
 *  goes to view for the sheet of all courses. */
std::vector<OutputFile> previewFile(const LevelDesign &d, const std::vector<PlayedLevel> &played, Canvas &view) {
    std::vector<OutputFile> out;
    std::string background = d.background > 40 ? "backgroundpvp" + std::to_string(d.background - 40) + ".jpg"
                                               : "background" + std::to_string(d.background) + ".jpg";
    Canvas bg = picture(background), sheetCanvas = picture("mask" + std::to_string(d.mask) + ".tga");
    Art art;
    view = drawLevel(d, placeLevel(d, false, 0), bg, sheetCanvas, art, false);
    for (const LevelEntry &e : levelTable()) {
        if (e.file != d.file) continue;
        Canvas c = drawLevel(d, placeLevel(d, e.mirror, e.level), bg, sheetCanvas, art, true);
        caption(c, describe(e, d));
        if (std::string how = howPlayed(played, e.level); !how.empty()) caption(c, how, 38);
        char name[64];
        std::snprintf(name, sizeof name, "levels/level%03d.png", e.level);
        out.push_back({name, encodePng(c)});
    }
    return out;
}

std::vector<OutputFile> previewMenu() {
    const LevelDesign &menu = menuDesign();
    Canvas c = picture("menubg_device.jpg");
    // The machine hides the chains where it stands; show where it stands.
    outline(c, turnedPicture(130, 88, 550, 424, 0), hex(0xC080FF), true);
    outline(c, turnedPicture(242, 14, 325, 149, 0), hex(0xFFFFFF), true);
    for (const Quad &q : {turnedPicture(0, 0, 157, 86, 0), turnedPicture(632, 0, 168, 88, 0), turnedPicture(100, 542, 191, 62, 0),
                          turnedPicture(508, 542, 191, 62, 0)})
        outline(c, q, hex(0x80FF80), true);
    for (size_t i = 0; i < menu.paths.size(); i++) drawPath(c, menu.paths[i], i == 0 ? hex(0x40E0FF) : hex(0xFFA030), false);
    std::string text = "Main menu demonstration";
    for (const Curve &path : menu.paths) text += "  path " + std::to_string(int(curveLength(path)));
    if (!menu.problem.empty()) text += "  PROBLEM: " + menu.problem;
    caption(c, text);
    return {{"levels/menu.png", encodePng(c)}};
}

} // namespace

std::vector<OutputFile> makeLevelPreviews(const std::vector<PlayedLevel> &played) {
    std::vector<Job> jobs;
    // Each file's job fills its own view; the sheet is put together when all have run.
    std::vector<Canvas> views(levelDesigns().size(), Canvas(1, 1));
    for (size_t i = 0; i < levelDesigns().size(); i++) {
        const LevelDesign &d = levelDesigns()[i];
        jobs.push_back({d.name, [&d, &played, &view = views[i]] { return previewFile(d, played, view); }});
    }
    if (!played.empty())
        jobs.push_back({"difficulty", [&played] {
                            return std::vector<OutputFile>{textFile("levels/difficulty.txt", describePlayedLevels(played)), difficultyChart(played)};
                        }});
    jobs.push_back({"menu", [] { return previewMenu(); }});
    std::vector<OutputFile> out = runJobs(jobs);
    out.push_back(courseSheet(views));
    return out;
}

} // namespace datagen
