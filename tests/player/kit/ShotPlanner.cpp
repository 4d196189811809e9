// The headless player's aim: the chain foreseen at the shot's arrival, each launcher place under
// a ball or a cell tried, the first thing on the shot's line found and rated.

#include "ShotPlanner.h"

#include "GAimTrace.h"
#include "GBallPath.h"
#include "GLauncherRules.h"
#include "GWaveSpeedRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace levelplayer {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
/** A shot meets a ball when their centres come this close; a puzzle cell likewise. */
constexpr double kBallReach = 28;
constexpr double kCellReach = 28;
/** A shot vanishes this close to an entry, an exit or a tunnel, and this close to the marker
 *  ahead of a chain's head. */
constexpr double kVanishReach = 7;
constexpr double kHeadReach = 33;
constexpr int32_t kHiddenBallLayer = 32767;
constexpr int32_t kNoTunnel = 7;
constexpr int32_t kPusher = 5;
constexpr int32_t kPowerBall = 6;
/** Balls this close to their sub-path's start are still inside the entry. */
constexpr double kEntryHidden = 20;
constexpr int32_t kTunnel = 2, kBumper = 3;
/** A bumper turns shots aside within 0.8 of its half-width plus this. */
constexpr double kBumperReach = 13;
/** The scores of what a shot does, to which its nearness to the exit adds up to 1000: a run
 *  anywhere beats a pair, a pair beats a plain ball; a cell of the shot's colour beats a run far
 *  from the exit while the chain is far from it. */
constexpr double kRunScore = 3000, kCellScore = 2500, kPairScore = 1000, kBallScore = 0, kNothingScore = -100,
                 kCellMissScore = -1000;
/** Tried launcher places: under each target, and this far to each side of it. */
constexpr double kNudges[] = {0, -9, 9};
/** The pointer places looked at, this far apart. */
constexpr double kPointerStep = 2;

int32_t clampCount(int32_t n, int32_t nMax) { return std::clamp(n, 0, nMax); }

/** A ball where the shot will find it, with the way ahead of it along its path (unit length). */
struct Foreseen {
    int32_t nWave = 0;
    int32_t nBall = 0;
    GPoint at;
    GVector tangent;
};

/** The shot's line: from the muzzle, a unit direction. */
struct Line {
    GPoint from;
    GVector dir;
};

/** How far along the line the shot first comes within fReach of p; infinity when it passes
 *  farther away or the point lies behind the muzzle. */
double meetAlong(const Line &line, const GPoint &p, double fReach) {
    const double dx = p.x - line.from.x, dy = p.y - line.from.y;
    const double a = dx * line.dir.x + dy * line.dir.y;
    const double h = dx * line.dir.y - dy * line.dir.x;
    if (a < 0 || std::fabs(h) >= fReach)
        return kInf;
    return a - std::sqrt(fReach * fReach - h * h);
}

/** How far along the line it enters a rectangle grown by the margin; infinity when never. */
double enterAlong(const Line &line, const GRectangle &rect, double fMargin) {
    double t0 = 0, t1 = kInf;
    const double lo[2] = {rect.x1 - fMargin, rect.y1 - fMargin}, hi[2] = {rect.x2 + fMargin, rect.y2 + fMargin};
    const double from[2] = {line.from.x, line.from.y}, dir[2] = {line.dir.x, line.dir.y};
    for (int k = 0; k < 2; k++) {
        if (std::fabs(dir[k]) < 1e-12) {
            if (from[k] < lo[k] || from[k] > hi[k])
                return kInf;
            continue;
        }
        double a = (lo[k] - from[k]) / dir[k], b = (hi[k] - from[k]) / dir[k];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    return t0 <= t1 ? t0 : kInf;
}

/** The line of a shot fired with the pointer at x. */
Line lineAt(const GState &s, int32_t nLauncher, double x) {
    GLauncher launcher = s.launcher[nLauncher];
    const GBezier &path = s.launcherPath[nLauncher];
    const bool bMirrored = s.bMirror != 0;
    GPoint point;
    GVector tangent;
    int32_t nSegment = 0;
    path.computeFromLength(point, tangent, nSegment, 0, GLauncherRules::launcherDistance(x, path.getTotalLength(0), bMirrored));
    launcher.fAngle = GLauncherRules::launcherAngle(tangent, bMirrored);
    launcher.pos = GPoint{point.x - GLauncherRules::kPictureOffsetX, point.y - GLauncherRules::kPictureOffsetY};
    launcher.fRecoil = 0;
    const double a = GAimTrace::firingAngle(launcher) * 3.14159265358979323846 / 180;
    return Line{GAimTrace::muzzle(launcher), GVector{std::cos(a), std::sin(a)}};
}

/** While the tutorial teaches breaking the puzzle and swapping (steps 5 and 23), a shot that
 *  meets the chain vanishes. */
bool chainSwallowsShots(const GState &s) { return s.bTutorial && (s._nTutorialStep == 5 || s._nTutorialStep == 23); }

/** True when a ball can be met by a shot at all: on the path, out of the entry, not hidden. */
bool isShootable(const GState &s, const GBall &ball) {
    if (ball.nState != 0 || ball.nLayer == kHiddenBallLayer || ball.nLayer == kNoTunnel)
        return false;
    return ball.fDistance >= kEntryHidden && ball.fDistance < GBallPath::length(s, ball.nPath);
}

/** How far a wave will have gone after each tick from now, its speed changed tick by tick as
 *  the game's rules change it (friction, its own drive, the pull to the wave behind). */
std::vector<double> travelOf(const GWave &wave, int32_t nTicks) {
    std::vector<double> travel(size_t(nTicks) + 1, 0.0);
    const GWaveSpeedRules::Drive own{wave.fAccel, wave.fSpeed, wave.fSpeedFactor};
    const GWaveSpeedRules::Drive pull{wave.fPullAccel, wave.fPullSpeed, wave.fPullFactor};
    double v = wave.fVelocity;
    for (int32_t k = 1; k <= nTicks; k++) {
        v = GWaveSpeedRules::drive(GWaveSpeedRules::drive(GWaveSpeedRules::friction(v), own), pull);
        travel[size_t(k)] = travel[size_t(k) - 1] + v;
    }
    return travel;
}

/** Every shootable ball where it will be when a shot from the launcher's height reaches it. */
std::vector<Foreseen> foresee(const GState &s, int32_t nLauncher, double fShotSpeed) {
    std::vector<Foreseen> balls;
    const double fLauncherY = GPoint(s.launcher[nLauncher].pos).y;
    const double fSpeed = std::max(fShotSpeed, 1.0);
    const int32_t nMaxTicks = int32_t(fLauncherY / fSpeed) + 2;
    for (int32_t w = 0; w < clampCount(s._nWaveCount, GState::kMaxWaves); w++) {
        const GWave &wave = s._wave[w];
        if (wave.nState != 3)
            continue;
        const std::vector<double> travel = travelOf(wave, nMaxTicks);
        for (int32_t b = 0; b < clampCount(wave.nBalls, GWave::kMaxBalls); b++) {
            const GBall &ball = wave.ball[b];
            if (!isShootable(s, ball))
                continue;
            const double fTicks = std::clamp((fLauncherY - GPoint(ball.pos).y) / fSpeed, 0.0, double(nMaxTicks));
            const size_t k = size_t(fTicks);
            const double fTravel = travel[k] + (k < travel.size() - 1 ? (travel[k + 1] - travel[k]) * (fTicks - double(k)) : 0);
            const double fAhead = std::clamp(ball.fDistance + fTravel, 0.0, GBallPath::length(s, ball.nPath));
            Foreseen seen{w, b, {}, {}};
            int32_t nSegment = 0;
            s.ballPath.computeFromLength(seen.at, seen.tangent, nSegment, ball.nPath, fAhead);
            // The path's tangent points back along it: the ball's way ahead is the other way.
            const double fLength = std::hypot(seen.tangent.x, seen.tangent.y);
            if (fLength > 0)
                seen.tangent = GVector{-seen.tangent.x / fLength, -seen.tangent.y / fLength};
            balls.push_back(seen);
        }
    }
    return balls;
}

/** The colours a ball of kind nKind goes in as: a hammer is a power ball, a special ball that
 *  does not go in matches nothing. */
int32_t insertedColor(int32_t nKind) { return nKind == 9 ? kPowerBall : nKind; }

bool sameRun(int32_t nRunColor, const GBall &ball) {
    if (ball.nState != 0 || ball.nKind == kPusher)
        return false;
    return nRunColor == kPowerBall || ball.nColor == kPowerBall || ball.nColor == nRunColor;
}

/** Balls of colour nColor in a row from ball b on, going by nStep (-1 to the rear, +1 to the
 *  front). */
int32_t countRow(const GWave &wave, int32_t b, int32_t nStep, int32_t nColor) {
    const int32_t n = clampCount(wave.nBalls, GWave::kMaxBalls);
    int32_t nCount = 0;
    for (int32_t i = b; i >= 0 && i < n && sameRun(nColor, wave.ball[i]); i += nStep)
        nCount++;
    return nCount;
}

/** The run a ball of colour nColor makes when it goes in between balls nRear and nRear + 1. A
 *  power ball joins the run of either side, both when they share a colour. */
int32_t runWith(const GWave &wave, int32_t nRear, int32_t nColor) {
    const int32_t n = clampCount(wave.nBalls, GWave::kMaxBalls);
    if (nColor != kPowerBall)
        return countRow(wave, nRear, -1, nColor) + 1 + countRow(wave, nRear + 1, 1, nColor);
    const int32_t nRearColor = nRear >= 0 && nRear < n ? wave.ball[nRear].nColor : -1;
    const int32_t nFrontColor = nRear + 1 < n ? wave.ball[nRear + 1].nColor : -1;
    const int32_t nBehind = nRearColor >= 0 ? countRow(wave, nRear, -1, nRearColor) : 0;
    const int32_t nAhead = nFrontColor >= 0 ? countRow(wave, nRear + 1, 1, nFrontColor) : 0;
    return nRearColor == nFrontColor ? nBehind + 1 + nAhead : std::max(nBehind, nAhead) + 1;
}

/** Whether the shot goes in ahead of the ball it meets: the game searches the path around the
 *  ball for the point nearest the shot's line, counting the height above the shot at half its
 *  weight, and puts the ball ahead when that point lies ahead. Here the path is taken as straight
 *  through the ball, and the shot where it first comes within reach. */
bool goesInAhead(const Line &line, const Foreseen &ball) {
    const double dx = ball.at.x - line.from.x, dy = ball.at.y - line.from.y;
    const double h = dx * line.dir.y - dy * line.dir.x;
    const double c = std::sqrt(std::max(kBallReach * kBallReach - h * h, 0.0));
    const double p = ball.tangent.x * line.dir.x + ball.tangent.y * line.dir.y;
    const double q = ball.tangent.x * line.dir.y - ball.tangent.y * line.dir.x;
    const double fDenominator = p * p / 2 + 2 * q * q;
    if (fDenominator <= 0)
        return true;
    return -(c * p / 2 + 2 * h * q) / fDenominator >= 0;
}

/** The share of the main path still ahead of a ball, as closeness: 1 at the exit. */
double closeness(const GState &s, const GBall &ball) {
    const double fLength = GBallPath::length(s, s._nMainPath);
    return fLength > 0 ? std::clamp(1 - ball.fRange / fLength, 0.0, 1.0) : 0;
}

/** What a shot of kind nKind does to the ball it meets. */
ShotPlan rateBall(const GState &s, const Line &line, const Foreseen &hit, int32_t nKind, double x) {
    const GWave &wave = s._wave[hit.nWave];
    const double fNear = closeness(s, wave.ball[hit.nBall]);
    ShotPlan plan;
    plan.x = x;
    plan.nWave = hit.nWave;
    plan.nBall = hit.nBall;
    plan.target = hit.at;
    if (nKind == 7 || nKind == 8 || nKind == 10) {
        // A soul, an impact or an impact hammer clears what it meets: best near the exit.
        plan.kind = ShotKind::Run;
        plan.fScore = kRunScore + 1000 * fNear;
        return plan;
    }
    const int32_t nRear = goesInAhead(line, hit) ? hit.nBall : hit.nBall - 1;
    plan.nRun = runWith(wave, nRear, insertedColor(nKind));
    if (plan.nRun >= 3) {
        plan.kind = ShotKind::Run;
        plan.fScore = kRunScore + 1000 * fNear + 40 * std::min(plan.nRun, 6);
    } else if (plan.nRun == 2) {
        plan.kind = ShotKind::Pair;
        plan.fScore = kPairScore + 1000 * fNear;
    } else {
        plan.kind = ShotKind::Ball;
        plan.fScore = kBallScore + 1000 * fNear;
    }
    return plan;
}

/** What a shot of kind nKind does to the cell it meets. */
ShotPlan rateCell(const GPuzzle &puzzle, const GPuzzleCell &cell, int32_t nKind, double x, const PlanContext &context) {
    ShotPlan plan;
    plan.x = x;
    const bool bAny = nKind == 6 || nKind == 7 || nKind == 9;
    if (!puzzle.isReady(cell) || !(bAny || cell.nColor == nKind)) {
        plan.kind = ShotKind::CellMiss;
        plan.fScore = kCellMissScore;
        return plan;
    }
    plan.kind = ShotKind::Cell;
    // A chain near the exit comes first.
    plan.fScore = kCellScore + 1000 * (1 - context.fDanger);
    return plan;
}

/** The shot from the pointer at x: the first ball, cell or obstacle on its line. */
ShotPlan tryShot(const GState &s, int32_t nLauncher, int32_t nKind, double x, const std::vector<Foreseen> &balls,
                 const PlanContext &context) {
    const Line line = lineAt(s, nLauncher, x);
    double fFirst = kInf;
    enum class Met { Nothing, Ball, Cell, Obstacle } met = Met::Nothing;
    const Foreseen *lpBall = nullptr;
    const GPuzzle *lpPuzzle = nullptr;
    const GPuzzleCell *lpCell = nullptr;
    for (const Foreseen &ball : balls) {
        const double a = meetAlong(line, ball.at, kBallReach);
        if (a < fFirst) {
            fFirst = a;
            met = Met::Ball;
            lpBall = &ball;
        }
    }
    for (int32_t p = 0; p < clampCount(s.nPuzzles, GState::kMaxPuzzles); p++) {
        const GPuzzle &puzzle = s.puzzle[p];
        for (int32_t r = 0; r < puzzle.usedRows(); r++)
            for (int32_t c = 0; c < puzzle.usedColumns(); c++) {
                const GPuzzleCell &cell = puzzle.cells[r][c];
                if (cell.nState != 1 || cell.bRemoved)
                    continue;
                const double a = meetAlong(line, puzzle.cellCentre(c, r), kCellReach);
                if (a < fFirst) {
                    fFirst = a;
                    met = Met::Cell;
                    lpPuzzle = &puzzle;
                    lpCell = &cell;
                }
            }
    }
    // Entries, exits, tunnels and the markers ahead of the chain's heads swallow the shot;
    // bumpers turn it away.
    for (int32_t j = 0; j < std::min(s.ballPath.pathCount(), 2); j++) {
        const GBall &head = s.headMarker[j];
        if (head.nState != 0 || head.nLayer == kHiddenBallLayer)
            continue;
        const double a = meetAlong(line, GPoint(head.pos), kHeadReach);
        if (a < fFirst) {
            fFirst = a;
            met = Met::Obstacle;
        }
    }
    for (const GArea &area : s.areas) {
        if (!area.bValid)
            continue;
        for (const GRectangle rect : {GRectangle(area.entryRect), GRectangle(area.exitRect)}) {
            const double a = enterAlong(line, rect, kVanishReach);
            if (a < fFirst) {
                fFirst = a;
                met = Met::Obstacle;
            }
        }
    }
    for (int32_t i = 0; i < clampCount(s.nOverlays, GState::kMaxOverlays); i++) {
        const GOverlay &o = s.overlay[i];
        double a = kInf;
        if (o.nType == kTunnel) {
            a = enterAlong(line, GRectangle(o.rcCollision), kVanishReach);
        } else if (o.nType == kBumper) {
            const GRectangle src = o.rcSrc;
            const GPoint screen = o.ptScreen;
            const double fHalf = (src.x2 - src.x1) / 2;
            a = meetAlong(line, GPoint{screen.x + fHalf, screen.y + (src.y2 - src.y1) / 2}, 0.8 * fHalf + kBumperReach);
        }
        if (a < fFirst) {
            fFirst = a;
            met = Met::Obstacle;
        }
    }
    switch (met) {
    case Met::Ball:
        if (chainSwallowsShots(s))
            break;
        return rateBall(s, line, *lpBall, nKind, x);
    case Met::Cell:
        return rateCell(*lpPuzzle, *lpCell, nKind, x, context);
    default:
        break;
    }
    ShotPlan plan;
    plan.x = x;
    plan.kind = ShotKind::Nothing;
    plan.fScore = kNothingScore;
    return plan;
}

bool isBetter(const ShotPlan &a, const ShotPlan &b) { return a.fScore > b.fScore; }

} // namespace

ShotPlan planShot(const GState &s, int32_t nLauncher, int32_t nKind, const PlanContext &context) {
    ShotPlan best;
    if (nLauncher < 0 || nLauncher > 1 || nKind < 0 || nKind > 10)
        return best;
    const std::vector<Foreseen> balls = foresee(s, nLauncher, context.fShotPixelsPerTick);
    std::vector<double> xs;
    for (const Foreseen &ball : balls)
        xs.push_back(ball.at.x);
    for (int32_t p = 0; p < clampCount(s.nPuzzles, GState::kMaxPuzzles); p++) {
        const GPuzzle &puzzle = s.puzzle[p];
        for (int32_t c = 0; c < puzzle.usedColumns(); c++)
            xs.push_back(puzzle.cellCentre(c, 0).x);
    }
    // Where the muzzle stands for each pointer place: the pointer that brings the muzzle under a
    // target is looked up, whichever way the launcher's path runs.
    std::vector<std::pair<double, double>> muzzles;
    for (double x = 0; x <= 800; x += kPointerStep)
        muzzles.push_back({lineAt(s, nLauncher, x).from.x, x});
    for (double fTarget : xs)
        for (double fNudge : kNudges) {
            double x = 400, fMiss = kInf;
            for (const auto &[fMuzzle, fPointer] : muzzles)
                if (std::fabs(fMuzzle - (fTarget + fNudge)) < fMiss) {
                    fMiss = std::fabs(fMuzzle - (fTarget + fNudge));
                    x = fPointer;
                }
            const ShotPlan plan = tryShot(s, nLauncher, nKind, x, balls, context);
            if (isBetter(plan, best))
                best = plan;
        }
    return best;
}

namespace {

/** The centre x of the lowest standing cell of a colour in any puzzle's column; -1 when none. */
double lowestCellX(const GState &s, int32_t nColor) {
    for (int32_t p = 0; p < clampCount(s.nPuzzles, GState::kMaxPuzzles); p++) {
        const GPuzzle &puzzle = s.puzzle[p];
        for (int32_t c = 0; c < puzzle.usedColumns(); c++)
            for (int32_t r = puzzle.usedRows() - 1; r >= 0; r--) {
                const GPuzzleCell &cell = puzzle.cells[r][c];
                if (cell.nState != 1 || cell.bRemoved)
                    continue;
                if (cell.nColor == nColor)
                    return puzzle.cellCentre(c, r).x;
                break;
            }
    }
    return -1;
}

} // namespace

double plainAim(const GState &s, bool bPuzzles, double fLowestY) {
    const int32_t nLoaded = s.launcher[0].nBallKind[0];
    if (bPuzzles) {
        const double x = lowestCellX(s, nLoaded);
        if (x >= 0)
            return x;
    }
    double x = 400, fBestY = -1;
    bool bColour = false;
    for (int32_t w = 0; w < clampCount(s._nWaveCount, GState::kMaxWaves); w++) {
        const GWave &wave = s._wave[w];
        for (int32_t b = 0; b < clampCount(wave.nBalls, GWave::kMaxBalls); b++) {
            const GBall &ball = wave.ball[b];
            const double y = ball.pos.y;
            if (ball.nState != 0 || ball.nLayer == kHiddenBallLayer || ball.nKind == kPusher || y > fLowestY)
                continue;
            const bool bMatch = ball.nColor == nLoaded;
            if ((bMatch && !bColour) || (bMatch == bColour && y > fBestY)) {
                bColour = bMatch;
                fBestY = y;
                x = ball.pos.x;
            }
        }
    }
    return x;
}

double chainFront(const GState &s) {
    double fFront = 0;
    for (int32_t w = 0; w < clampCount(s._nWaveCount, GState::kMaxWaves); w++) {
        const GWave &wave = s._wave[w];
        if (wave.nState != 3)
            continue;
        for (int32_t b = 0; b < clampCount(wave.nBalls, GWave::kMaxBalls); b++) {
            const GBall &ball = wave.ball[b];
            if (ball.nState == 0 && ball.nLayer != kHiddenBallLayer && ball.nKind != kPusher)
                fFront = std::max(fFront, closeness(s, ball));
        }
    }
    return fFront;
}

} // namespace levelplayer
