#pragma once
// A puzzle grid: up to 10 by 10 cells (pods) of the playing colours that shots break. A plain
// record of 12,064 bytes inside the level record (and so inside the saved game), with its
// operations: set-up from a level file (GPuzzleSetup.cpp), the hits of shots, scanners and
// impact rings (GPuzzleHits.cpp, GPuzzleSweeps.cpp), the animation and the blast
// (GPuzzleMotion.cpp) and the drawing (GPuzzleDraw.cpp).
//
// The rules read the level record they play in (the launchers' shots, the colour scanner, the
// combo counters) and reach everything else (particles, sounds, score, rewards, the impact
// detonation) through GPuzzleEffects. A grid read back from a saved game may hold anything:
// every operation keeps its indexes inside the 10 by 10 cells and its colours inside the tables.

#include "GGeometry.h"

#include <cstddef>
#include <cstdint>

class GPuzzleEffects;
struct GState;

#pragma pack(push, 4)

/** One cell, 36 by 36 pixels on the screen (120 bytes). */
struct GPuzzleCell {
    /** 0 gone, 1 standing, 2 broken (fading out). */
    int32_t nState;
    /** Set while the board is generated: patching may give the cell a new colour. */
    uint8_t bReroll;
    uint8_t nPad5[3];
    /** Hits still needed. */
    int32_t nHits;
    /** Broken, or removed as a hole. */
    uint8_t bBroken;
    /** Removed as a hole: takes no part. */
    uint8_t bRemoved;
    uint8_t nPad14[2];
    /** Playing colour 0 to 5; -1 once faded out. */
    int32_t nColor;
    /** The last scan or shot id that hit it, -1 none. */
    int32_t nScanId;
    float fFade;
    float fGlow;
    float fMissFlash;
    double fAngle;
    double fSpin;
    double fTargetX;
    double fTargetY;
    double fDrift;
    double fOpen;
    double fBurstDelay;
    double fMissTimer;
    int32_t nMisses;
    double fCloseTimer;
    double fClosing;
};
static_assert(sizeof(GPuzzleCell) == 120, "a puzzle cell is 120 bytes");

struct GPuzzle {
    static constexpr int32_t kMaxSize = 10;
    static constexpr double kCellSize = 36;

    /** The tablet's type-table word; 0 here and free in a saved image. */
    uint32_t nTypeWord = 0;
    /** Screen position of the grid's left and top edges (-10000 until set). */
    float fX = -10000;
    float fY = -10000;
    /** Always 0 in play. */
    int32_t nInactive = 0;
    int32_t nColumns = 0;
    int32_t nRows = 0;
    /** The cell that broke last, -1 none. */
    int32_t nLastColumn = -1;
    int32_t nLastRow = -1;
    /** Cells still standing, and cells in all (after holes). */
    int32_t nRemaining = 0;
    int32_t nTotal = 0;
    /** The pod period in milliseconds (0: the cells never close), the time left in it, and how
     *  far the period closes the cells (0 to 2). */
    double fPeriod = 0;
    double fCountdown = 0;
    double fPulse = 0;
    /** Row-major: cell (column c, row r) is cells[r][c]. */
    GPuzzleCell cells[kMaxSize][kMaxSize] = {};

    // Set-up (GPuzzleSetup.cpp).
    void setPosition(float x, float y);
    /** Columns and rows 1 to 10; other values are refused (assertion) and change nothing. */
    void setSize(int32_t nNewColumns, int32_t nNewRows);
    /** Fills the grid with random colours of the level's nColors, each cell needing nHits hits,
     *  then patches the board so that no column holds a colour twice where it can help it. */
    void initialize(int32_t nColors, int32_t nHits);
    /** Turns a standing, unbroken cell into a hole. */
    void removeSlot(int32_t nColumn, int32_t nRow);
    /** No two standing cells of a column share a colour; only re-roll cells change. A column
     *  with more standing cells than colours is left as it is (the level reader refuses such
     *  grids), and the random passes are bounded. */
    void patchBoard(int32_t nColors);
    /** After the random passes: each re-roll cell whose colour the column already shows takes
     *  the first colour it does not show yet. */
    void settleColumn(int32_t nColumn, int32_t nStart, int32_t nColors);

    /** The columns and rows the cells hold, whatever a saved game wrote: 0 to 10. */
    int32_t usedColumns() const { return nColumns < 0 ? 0 : nColumns > kMaxSize ? kMaxSize : nColumns; }
    int32_t usedRows() const { return nRows < 0 ? 0 : nRows > kMaxSize ? kMaxSize : nRows; }

    // Hits (GPuzzleHits.cpp).
    /** Column of each colour 0 to 5 in the item picture. */
    static const int32_t _nItemIndex[6];
    /** A cell can be hit when open - closing - pulse is at least 0.5. */
    bool isReady(const GPuzzleCell &cell) const;
    /** The centre of cell (c, r) on the screen. */
    GPoint cellCentre(int32_t nColumn, int32_t nRow) const;
    /** One hit: the cell bursts in its colour and breaks once it needs no more hits. */
    void hitSlot(GPuzzleEffects &effects, int32_t nColumn, int32_t nRow);
    /** Tests a launcher's shot against the grid; true when the grid used the ball up, with
     *  bMatched telling a hit from a miss. */
    bool checkFriendlyBallCollision(GState &state, GPuzzleEffects &effects, int32_t nLauncher, int32_t nBall,
                                    bool &bMatched);

    // Scanner, impact rings and the aiming guide (GPuzzleSweeps.cpp).
    /** While the colour scanner runs: the ready cells of its colour on its sweep line are hit
     *  once per scan. */
    void checkScannerCollision(GState &state, GPuzzleEffects &effects);
    /** While an impact ring of a launcher grows: every standing cell inside it is hit once per
     *  impact. */
    void checkImpactBombCollision(GState &state, GPuzzleEffects &effects, int32_t nLauncher, int32_t nImpact);
    /** True when the point lies within 28 pixels of a standing cell's centre. */
    bool checkAccuracyShotCollision(double x, double y) const;

    // Colours (GPuzzleColors.cpp).
    /** For every column, the outermost standing cell seen from the bottom (or from the top)
     *  flags its colour in lpNeeded[6]; returns how many colours it newly flagged. */
    int32_t flagNeededColors(bool *lpNeeded, bool bFromTop) const;

    // Animation and blast (GPuzzleMotion.cpp).
    /** How far the pod period closes the cells (0 to 2) at a countdown. */
    static double pulseAt(double fCountdown, double fPeriod);
    /** One tick of elapsed milliseconds: scanner and impact hits, the pod period, and every
     *  cell's timers, fading and burst. */
    void move(GState &state, GPuzzleEffects &effects, double fElapsed);
    /** The same tick without a level around the grid (no scanner, no impact rings): the pod
     *  period and every cell's timers, fading and burst. */
    void animate(GPuzzleEffects &effects, double fElapsed);
    /** The grid blows up: its broken cells burst one after another, the last broken first. */
    void explode(GPuzzleEffects &effects);

    // Drawing (GPuzzleDraw.cpp).
    /** Draws the cells from pictures 132 and 133; nFullHits is the hits a fresh cell needs. */
    void blit(int32_t nFullHits) const;
};

#pragma pack(pop)

static_assert(sizeof(GPuzzle) == 12064, "a puzzle record is 12,064 bytes");
static_assert(offsetof(GPuzzle, fX) == 4 && offsetof(GPuzzle, fY) == 8 && offsetof(GPuzzle, nInactive) == 12 &&
                  offsetof(GPuzzle, nColumns) == 16 && offsetof(GPuzzle, nRows) == 20 &&
                  offsetof(GPuzzle, nLastColumn) == 24 && offsetof(GPuzzle, nLastRow) == 28 &&
                  offsetof(GPuzzle, nRemaining) == 32 && offsetof(GPuzzle, nTotal) == 36 &&
                  offsetof(GPuzzle, fPeriod) == 40 && offsetof(GPuzzle, fCountdown) == 48 &&
                  offsetof(GPuzzle, fPulse) == 56 && offsetof(GPuzzle, cells) == 64,
              "puzzle field offsets");
static_assert(offsetof(GPuzzleCell, bReroll) == 4 && offsetof(GPuzzleCell, nHits) == 8 &&
                  offsetof(GPuzzleCell, bBroken) == 12 && offsetof(GPuzzleCell, bRemoved) == 13 &&
                  offsetof(GPuzzleCell, nColor) == 16 && offsetof(GPuzzleCell, nScanId) == 20 &&
                  offsetof(GPuzzleCell, fFade) == 24 && offsetof(GPuzzleCell, fGlow) == 28 &&
                  offsetof(GPuzzleCell, fMissFlash) == 32 && offsetof(GPuzzleCell, fAngle) == 36 &&
                  offsetof(GPuzzleCell, fSpin) == 44 && offsetof(GPuzzleCell, fTargetX) == 52 &&
                  offsetof(GPuzzleCell, fTargetY) == 60 && offsetof(GPuzzleCell, fDrift) == 68 &&
                  offsetof(GPuzzleCell, fOpen) == 76 && offsetof(GPuzzleCell, fBurstDelay) == 84 &&
                  offsetof(GPuzzleCell, fMissTimer) == 92 && offsetof(GPuzzleCell, nMisses) == 100 &&
                  offsetof(GPuzzleCell, fCloseTimer) == 104 && offsetof(GPuzzleCell, fClosing) == 112,
              "puzzle cell field offsets");
