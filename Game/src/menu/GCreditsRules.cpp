// The credits panel's arithmetic (see GCreditsRules.h).

#include "GCreditsRules.h"

#include "GMessageIds.h"

#include <cmath>

namespace GCreditsRules {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kScanTop = 153;
constexpr double kScanTravel = 292;

} // namespace

// Pages 17 and 18 both give 1123, which is why the offset drops by one after page 17.
int32_t headingMessage(int32_t nPage) {
    if (nPage <= 6)
        return G_MSG_CREDITS_START + nPage;
    if (nPage == 7)
        return G_MSG_CREDITS_QA_TESTING;
    if (nPage <= 17)
        return 1106 + nPage;
    return 1105 + nPage;
}

// These pages are the successors of those in headingContinuesAfter; the two lists have to change
// together.
bool headingContinuesFromBefore(int32_t nPage) { return nPage == 7 || nPage == 8 || nPage == 18; }

bool headingContinuesAfter(int32_t nPage) { return nPage == 6 || nPage == 7 || nPage == 17; }

int32_t lineCount(const char *lpszText) {
    int32_t nLines = 1;
    for (const char *p = lpszText; p && *p; p++)
        if (*p == '\n')
            nLines++;
    return nLines;
}

// Each line of 44 moves the top up by 22, which keeps heading and lines centred on 302: one line
// starts at 261, three at 217.
float firstRowTop(int32_t nLines) { return 283.0f - 22.0f * static_cast<float>(nLines); }

// At 1000 the scan line is at 299; at 4937.5 the alpha is 0.5.
GPagePhase pagePhase(double t) {
    if (t <= kScanMillis)
        return {true, static_cast<float>(t * kScanTravel / kScanMillis + kScanTop), 1};
    if (t >= kDissolveMillis)
        return {false, 0, static_cast<float>((kPageMillis - t) / (kPageMillis - kDissolveMillis))};
    return {false, 0, 1};
}

// The inset falls from 35 to 0 between 153 and 198 and grows back to 35 between 401 and 445.
double scanInset(double y) {
    if (y < 198)
        return 35 * std::cos((y - kScanTop) * kPi / 2 / 45);
    if (y > 401)
        return 35 - 35 * std::cos((y - 401) * kPi / 2 / 44);
    return 0;
}

} // namespace GCreditsRules
