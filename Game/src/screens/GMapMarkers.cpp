// The map's level markers: layout along the paths, intro reveal and completion.

#include "GMapMarkers.h"

#include "GGame.h"

#include <cmath>

namespace GMapMarkers {

namespace {

constexpr double kIntroMillis = 2000;
constexpr double kFadeMillis = 18;
constexpr float kCompletedLabelOpacity = 0.7f;

/** The number of steps from the path's start to its end. */
int32_t stepsOf(int32_t nWorld, const GMapWorld &world) {
    // With 10 stops, world 0 takes 9 steps and shows its own start. Later worlds take 10, as their
    // start normally merges with the previous end; both give 10 markers.
    if (world.nLevels < 2)
        return 1;
    return nWorld == 0 ? world.nMapStops - 1 : world.nMapStops;
}

} // namespace

double stepOf(int32_t nWorld, const GMapWorld &world, double fLength) {
    const double L = fLength > 0 ? fLength : 1;
    const int32_t nSteps = stepsOf(nWorld, world);
    return nSteps > 0 ? L / nSteps : L;
}

std::vector<GMapMarker> layout(const double *lpPathLengths, int32_t nPaths) {
    std::vector<GMapMarker> markers;
    int32_t nLevel = 1;
    bool bPreviousBig = false;
    for (int32_t k = 0; k < nPaths && k < GResources::kWorldCount; k++) {
        const GMapWorld &world = GGame::_mapWorld[k];
        if (world.nLevels <= 0 || world.nMapStops <= 0)
            break;
        const double L = lpPathLengths[k] > 0 ? lpPathLengths[k] : 1;
        const double fStep = stepOf(k, world, L);
        const int32_t nSteps = stepsOf(k, world);
        for (int32_t i = 0; i <= nSteps; i++) {
            GMapMarker marker;
            marker.nLevel = nLevel;
            marker.nWorld = k;
            marker.fLength = i * fStep;
            // The tolerance of 1 absorbs rounding in i * fStep.
            marker.bPathEnd = marker.fLength >= L - 1;
            int32_t nWorldOfLevel = 0, nInWorld = 0;
            GGame::getLocation(nLevel, nWorldOfLevel, nInWorld);
            // Integer division: both 10 and 11 stops give the fifth level.
            marker.bMiddle = nInWorld == world.nMapStops / 2;
            marker.bBig = marker.bPathEnd || (i == 0 && k > 0) || marker.bMiddle;
            const bool bSkipped = marker.bBig && bPreviousBig;
            // Recorded for skipped markers too, so a run of big ones shows only its first.
            bPreviousBig = marker.bBig;
            if (bSkipped)
                continue;
            markers.push_back(marker);
            // Reached only by kept markers, so a skipped one uses up no number.
            nLevel++;
        }
    }
    return markers;
}

bool hasLevelFlag(int32_t nLevel) { return nLevel >= 1 && nLevel <= GResources::kLevelCount; }

int32_t revealLowerBound(int32_t nLevel) {
    // Level 1 gives 1981 and level 111 gives 0: low levels appear first as the remaining time
    // falls.
    return static_cast<int32_t>(std::floor((GResources::kLevelCount - nLevel) * kIntroMillis / GResources::kLevelCount));
}

// A marker starts to fade in just as the one before it is fully shown.
int32_t revealUpperBound(int32_t nLevel) { return revealLowerBound(nLevel - 1); }

float revealOpacity(int32_t nLevel, double fRemainingMillis) {
    const int32_t nUpper = revealUpperBound(nLevel);
    if (fRemainingMillis < revealLowerBound(nLevel))
        return 1;
    if (fRemainingMillis >= nUpper)
        return 0;
    // Level 1 has an upper bound of 2000, so 1991 ms left gives 9 / 18 = 0.5.
    const double fOpacity = (nUpper - fRemainingMillis) / kFadeMillis;
    return static_cast<float>(fOpacity < 1 ? fOpacity : 1);
}

bool isCompleted(int32_t nLevel, int32_t nBestLevel, bool bAdvancePending, float fLabelOpacity) {
    // With a best level of 5, level 4 stays uncompleted until the labels reach 0.7.
    if (bAdvancePending && fLabelOpacity < kCompletedLabelOpacity)
        return nLevel < nBestLevel - 1;
    return nLevel < nBestLevel;
}

} // namespace GMapMarkers
