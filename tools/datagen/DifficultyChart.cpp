// The played levels' reach drawn as bars, grouped by world.

#include "DifficultyChart.h"

#include "FontFace.h"
#include "LevelTable.h"
#include "PictureWriter.h"
#include "TextPainter.h"
#include "WorldMap.h"

#include <algorithm>
#include <string>

namespace datagen {

namespace {

// Draws one bar per played level and returns the chart as a PNG. Reach is a fraction of the path,
// scaled to a plot 320 pixels high, and a level's number fixes its column. Later painting covers
// earlier: guides, then bars, then the worlds' mean lines and labels. At 7 pixels a level, the
// 900-pixel width has room for 122 levels.
constexpr int kWidth = 900, kHeight = 420;
constexpr int kLeft = 40, kTop = 30, kPlotHeight = 320;
constexpr int kBar = 7;

// Odd and even worlds alternate in colour, so neighbouring worlds can be told apart.
Color worldShade(int world) { return world % 2 ? Color{0.35f, 0.65f, 0.95f, 1} : Color{0.45f, 0.85f, 0.55f, 1}; }

} // namespace

OutputFile difficultyChart(const std::vector<PlayedLevel> &rows) {
    Canvas c(kWidth, kHeight);
    c.clear(Color{0.12f, 0.12f, 0.15f, 1});
    const int bottom = kTop + kPlotHeight;
    // Screen y grows downwards, so reach is subtracted: 0 gives 350, 0.5 gives 190 and 1 gives 30.
    auto yOf = [&](double reach) { return bottom - int(reach * kPlotHeight); };
    // Guides at a quarter, half, three quarters and the exit.
    for (double r : {0.25, 0.5, 0.75, 1.0})
        c.fillRect(kLeft, yOf(r), kLeft + kBar * kLevelCount, yOf(r) + 1, [](float, float) { return Color{1, 1, 1, 0.25f}; });
    const std::vector<LevelEntry> &table = levelTable();
    for (const PlayedLevel &r : rows) {
        // Levels count from 1; a number outside the table has no world to look up and is skipped.
        if (r.level < 1 || r.level > int(table.size())) continue;
        const int x = kLeft + kBar * (r.level - 1);
        // The lookup relies on the table being in level order. A result other than "won" is red,
        // whatever its text.
        const Color shade = r.result == "won" ? worldShade(table[size_t(r.level - 1)].world) : Color{0.95f, 0.25f, 0.2f, 1};
        c.fillRect(x, yOf(r.reach), x + kBar - 1, bottom, [shade](float, float) { return shade; });
    }
    const FontFace face(dejavuPath("DejaVuSansCondensed.ttf"), 11);
    TextLook look;
    for (const WorldDifficulty &w : worldDifficulty(rows)) {
        if (w.played == 0) continue;
        // Starts from reversed extremes so that the first matching level replaces both. Levels 6
        // to 10 then span x = 75 to 110.
        int first = kLevelCount, last = 0;
        for (const LevelEntry &e : table)
            if (e.world == w.world) first = std::min(first, e.level), last = std::max(last, e.level);
        const int x0 = kLeft + kBar * (first - 1), x1 = kLeft + kBar * last;
        const int y = yOf(w.meanReach);
        c.fillRect(x0, y - 1, x1, y + 1, [](float, float) { return Color{1, 0.85f, 0.2f, 1}; });
        paintText(c, face, std::to_string(w.world + 1), float(x0 + x1) / 2, float(bottom + 16), look, true);
    }
    paintText(c, face, "How far the chain came along its path, per level; worlds' means in yellow, levels not won in red",
              float(kLeft), 18, look);
    paintText(c, face, "exit", 4, float(yOf(1.0) + 4), look);
    return {"levels/difficulty.png", encodePng(c)};
}

} // namespace datagen
