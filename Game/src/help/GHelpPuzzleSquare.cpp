// The help demonstration's upper right square: a ball breaks a cell of a small puzzle grid
// while text block 2 shows; then, under text block 3, the ball entry beside it bursts twice and
// its mask closes over it. The grid is put back before the cycle starts again.

#include "GHelpDemo.h"

#include "GGame.h"
#include "GHelpParticles.h"
#include "GHelpRules.h"
#include "GPuzzleEffects.h"
#include "GRandom.h"
#include "KGraphic.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr float kGridX = 511, kGridY = 159;
constexpr int32_t kItemsPicture = 132, kPodPicture = 133;
constexpr int32_t kGridColors = 6;
constexpr int32_t kCellHits = 1;
/** The cell the shot breaks: column 0, row 1, of colour 3. */
constexpr int32_t kShotColumn = 0, kShotRow = 1, kGridShotColor = 3;
constexpr float kGridShotX = 510;
const GPoint kCellBurst{529, 213};
constexpr int32_t kEntryBurstsPerCycle = 2;
constexpr int32_t kEntryBurstsAtOnce = 3;
const GPoint kEntry{580, 177};

/** The grid plays alone: no level sends it scanner or impact hits, so nothing reaches here. */
class GNoPuzzleEffects : public GPuzzleEffects {
public:
    void explodeBall(const GPoint &, int32_t) override {}
    void burstCell(const GPoint &) override {}
    void playSound(int32_t) override {}
    void detonateImpactBomb(int32_t, int32_t) override {}
    void addToScore(int32_t, int32_t) override {}
    void showHitRewards(const GRectangle &, int32_t, int32_t) override {}
};

void setGridColor(float fAlpha) {
    for (int32_t nPicture : {kItemsPicture, kPodPicture})
        if (KGraphic *lpPicture = GGame::_lpGfx[nPicture])
            lpPicture->setBlitColor(1, 1, 1, fAlpha);
}

void drawGrid(GPuzzle &grid, float fPanelY, float fAlpha) {
    if (fAlpha == 0)
        return;
    setGridColor(fAlpha);
    grid.setPosition(kGridX, kGridY + fPanelY);
    grid.blit(kCellHits);
    setGridColor(1);
}

/** The grid whole again with its own colours. */
void setUpGrid(GPuzzle &grid) {
    grid.initialize(kGridColors, kCellHits);
    for (int32_t r = 0; r < GHelpDemo::kPuzzleRows; r++)
        for (int32_t c = 0; c < GHelpDemo::kPuzzleColumns; c++)
            grid.cells[r][c].nColor = GHelpDemo::_nHelpPuzzleColor[r * GHelpDemo::kPuzzleColumns + c];
}

/** The shot into the grid and the cell it breaks, once a cycle. */
void shoot(GHelpDemo &demo, const GHelpFrame &frame, double h) {
    double fTop = 0;
    if (!GHelpRules::puzzleShot(h, fTop))
        return;
    GHelpDraw::sprite(122, 0, 216, 36, 252, kGridShotX, frame.fPanelY + static_cast<float>(fTop), 0, 1, frame.fAlpha);
    GPuzzleCell &cell = demo.helpPuzzle.cells[kShotRow][kShotColumn];
    if (h < GHelpRules::kCellBreaks || cell.nState != 1)
        return;
    GHelpParticles::ballBurst(frame.listB, GPoint{kCellBurst.x, kCellBurst.y + frame.fPanelY}, kGridShotColor);
    cell.nState = 2;
    cell.bBroken = 1;
}

/** The entry, its two bursts and its mask, as strong as text block 3. */
void drawEntry(GHelpDemo &demo, const GHelpFrame &frame, double h, float e2) {
    const float y0 = frame.fPanelY;
    GHelpDraw::sprite(139, 0, 0, 42, 61, 581, y0 + 145, 0, 1, e2);
    GHelpDraw::sprite(138, 0, 0, 50, 70, 532, y0 + 140, 0, 1, e2);
    if (h >= GHelpRules::kEntryBursts && !demo.bHelpEntryExploded) {
        demo.bHelpEntryExploded = true;
        demo.nHelpEntryExplosions = kEntryBurstsPerCycle;
        demo.fHelpEntryExplosionDelay = 0;
    }
    if (demo.nHelpEntryExplosions > 0 && GHelpRules::countDown(demo.fHelpEntryExplosionDelay, frame.fElapsed)) {
        demo.fHelpEntryExplosionDelay = 100 + 200 * GRandom::thousandths();
        demo.nHelpEntryExplosions--;
        for (int32_t i = 0; i < kEntryBurstsAtOnce; i++)
            GHelpParticles::entryBurst(frame.listB, GPoint{kEntry.x, kEntry.y + y0});
    }
    const auto m = static_cast<float>(GHelpRules::maskBlend(h, e2));
    if (m != 0)
        GHelpDraw::sprite(111, 363, 378, 511, 499, 515, y0 + 101, 0, 1, m);
}

} // namespace

namespace GHelpSquares {

void resetPuzzle(GHelpDemo &demo) {
    GPuzzle &grid = demo.helpPuzzle;
    grid.setSize(GHelpDemo::kPuzzleColumns, GHelpDemo::kPuzzleRows);
    grid.setPosition(kGridX, kGridY);
    setUpGrid(grid);
}

void puzzle(GHelpDemo &demo, const GHelpFrame &frame) {
    const double h = std::fmod(frame.t, GHelpRules::kPuzzleCycle);
    const double fFirst = GHelpRules::puzzleBlockFactor(h);
    GHelpDraw::setBlockFactor(2, fFirst);
    GHelpDraw::setBlockFactor(3, 1 - fFirst);
    if (h < 5000)
        demo.bHelpEntryExploded = false;

    static GNoPuzzleEffects g_noEffects;
    demo.helpPuzzle.animate(g_noEffects, frame.fElapsed);
    drawGrid(demo.helpPuzzle, frame.fPanelY, frame.fAlpha * static_cast<float>(fFirst));
    shoot(demo, frame, h);
    if (h > GHelpRules::kGridBack && demo.helpPuzzle.cells[kShotRow][kShotColumn].nState != 1)
        setUpGrid(demo.helpPuzzle);

    const double fEntry = 1 - fFirst;
    const auto e2 = frame.fAlpha * static_cast<float>(fEntry < 0 ? 0 : fEntry > 1 ? 1 : fEntry);
    if (e2 != 0)
        drawEntry(demo, frame, h, e2);
}

} // namespace GHelpSquares
