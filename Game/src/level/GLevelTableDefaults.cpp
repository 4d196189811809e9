// The level table's defaults.

#include "GLevelTableDefaults.h"

namespace GLevelTableDefaults {

// Overwrites the table-driven fields of the record in place and leaves the others alone. Only the
// colour count comes from the caller; findHeaderFault later accepts 0 to 6 for it.
void apply(GState &state, int32_t nColors) {
    static const int32_t kWaveParam[5] = {50, 99, 5, 2, 35};
    static const double kTimer[6] = {20000, 25000, 20000, 20000, 30000, 10000};
    state.bMirror = 0;
    state.nColors = nColors;
    for (int32_t i = 0; i < 5; i++)
        state.nWaveParam[i] = kWaveParam[i];
    state.fSpeed = 1.0;
    for (int32_t i = 0; i < 6; i++)
        state.fTimer[i] = kTimer[i];
    state.nPuzzleHits = 1;
    state.fPodOpenClose = 0;
    state.bTutorial = 0;
}

} // namespace GLevelTableDefaults
