// Operations on whole parts of the level record.

#include "GStateOps.h"

#include <cstring>

namespace GStateOps {

namespace {

// Whole-record helpers for the level state, each a plain pass over its arrays or fields. Detaching
// and destroying bodies are separate walks over the same launchers and overlays, because only the
// second calls the bodies' cleanup.
constexpr char kDefaultLauncherPath[] = "launcherdef.fpt";

} // namespace

void clearBodyLinks(GState &state) {
    for (GLauncher &launcher : state.launcher)
        for (GBody &body : launcher.body)
            body.clearLink();
    for (GOverlay &overlay : state.overlay)
        overlay.body.clearLink();
}

void releaseBodies(GState &state) {
    for (GLauncher &launcher : state.launcher)
        for (GBody &body : launcher.body)
            body.cleanup();
    for (GOverlay &overlay : state.overlay)
        overlay.body.cleanup();
}

void clearPuzzleTables(GState &state) {
    state.nPuzzles = 0;
    state._bPuzzlesSolved = 0;
    state._bPuzzleColorToggle = 0;
    for (int32_t &nGroup : state.nPuzzleGroup)
        nGroup = -1;
    memset(state.nGroupCount, 0, sizeof(state.nGroupCount));
    memset(state.bGroupDone, 0, sizeof(state.bGroupDone));
}

bool hasOwnLauncherPath(const GState &state) {
    // The bound is the field's size, so a path that fills it without a terminator is not read past
    // its end. An empty path differs from the default and counts as the level's own.
    return strncmp(state.szLauncherPath, kDefaultLauncherPath, sizeof(state.szLauncherPath)) != 0;
}

void copyTrack(GBezier &to, const GBezier &from) {
    // Saved first because the copy overwrites the whole object, type word included.
    uint32_t nTypeWord = to._nTypeWord;
    memcpy(static_cast<void *>(&to), &from, sizeof(GBezier));
    to._nTypeWord = nTypeWord;
}

} // namespace GStateOps
