// The alpha curves of the particle behaviours.

#include "GParticleBehavior.h"

// Turns a particle's life into its alpha by straight-line pieces, keeping no state.
float particleAlpha(int32_t nCurve, float L) {
    switch (nCurve) {
    case 1:
        return L;
    case 2:
    case 8:
        // Climbs to 1 at a quarter of life; the fall starts at 0.9375 and ends at 0.
        return L < 0.25f ? 4 * L : 1.25f - 1.25f * L;
    case 3:
        return L < 0.9f ? 1 : 1 - 10 * (L - 0.9f);
    case 4:
        return L < 0.5f ? 2 * L : 2 * (1 - L);
    case 5:
        return 1;
    case 6:
        return L < 0.25f ? 4 * L : L < 0.75f ? 1 : 4 * (1 - L);
    case 7:
        return L < 0.75f ? 1.5f * L : 4 * (1 - L);
    default:
        return 1 - L;
    }
}
