// The main menu's arithmetic (see GMenuRules.h).

#include "GMenuRules.h"

#include "GApp.h"
#include "GGame.h"
#include "GRandom.h"

#include <algorithm>
#include <cmath>

namespace GMenuRules {

namespace {

// Works out positions, strengths and frames for the menu's drawing and tick code, keeping no state
// of its own between calls. What changes over time is passed in, and stepSwap writes its two
// values back to the caller. The machine's drawing takes its tiles and frames from here, and the
// song display its capitals.
constexpr double kPi = 3.14159265358979323846;
constexpr double kSwapEnd = 250;
constexpr double kSwapTravel = 28;
constexpr int32_t kMechanismFrames = 71;
constexpr int32_t kMechanismColumns = 14;

} // namespace

double unit() { return GRandom::thousandths(); }

double channelZoom(double t) {
    if (!(t < kChannelTransition))
        return 1;
    // The cosine is 1 when no time is left, so the zoom meets the resting 1 without a jump; with 6
    // left it is 1.3.
    return 1 + 0.3 * (1 - std::cos((kChannelTransition - t) * kPi / 12));
}

double stepBrightness(double g, double p, bool bLeaving, bool bDialog) {
    if (bLeaving)
        return std::max(0.0, g - (bDialog ? p / 2 : p));
    // A dialog dims to 0.5 but never brightens: with p 0.1, 0.55 becomes 0.5 while 0.3 stays.
    if (bDialog)
        return g > 0.5 ? std::max(0.5, g - p) : g;
    return std::min(1.0, g + p);
}

float tellAFriendZoom(float x) {
    if (x < 185)
        return 1;
    if (x > 225)
        return 0.6f;
    return 0.6f + 0.4f * (1 - (x - 185) / 40);
}

int32_t wheelSource(int32_t nWheel) {
    int32_t k = 3;
    // A fixed sequence from 3 (then 24, 171) gives a wheel the same source on every call; the mask
    // keeps the product small.
    for (int32_t i = 0; i < nWheel; i++)
        k = (7 * k + 3) & 0x7FFF;
    return k % GGame::kMenuWheelSources;
}

GPoint wheelCentre(int32_t nWheel) {
    const double fAngle = (nWheel == kWheels - 1 ? -30.0 : 30.0 * nWheel) * kPi / 180;
    return {405 + 135 * std::cos(fAngle), 301 + 135 * std::sin(fAngle)};
}

double wheelTurn(int32_t nWheel) { return nWheel % 2 ? 0.5 : -0.5; }

float requesterButtonX(float fBoxWidth, int32_t nButtons, int32_t nButton) {
    if (nButtons < 2)
        return (fBoxWidth - 144) / 2;
    // 308 is two widths of 144 and a gap of 20: a box 400 wide puts its buttons at 46 and 210.
    return (fBoxWidth - 308) / 2 + (nButton == 1 ? 164.0f : 0.0f);
}

int32_t machineTiles(GMachineTile *lpTiles, int32_t nMax) {
    int32_t k = 0;
    for (int32_t r = 0; r < GGame::kMenuMachineRows; r++) {
        for (int32_t c = 0; c < GGame::kMenuMachineColumns; c++) {
            if (!GGame::_bMenuMachineMap[r * GGame::kMenuMachineColumns + c])
                continue;
            // Source tiles lie nine to a row in map order, so changing one map cell shifts the
            // source of every later tile. The tenth tile, k = 9, reads from (3, 62).
            if (lpTiles && k < nMax)
                lpTiles[k] = {3 + 56 * (k % 9), 3 + 59 * (k / 9), 130 + 50 * c, 88 + 53 * r};
            k++;
        }
    }
    return k;
}

GMechanismFrame mechanismFrame(double fPosition) {
    // A position that is not a number or below 0 shows the first frame.
    if (!(fPosition >= 0))
        fPosition = 0;
    const double fCycle = std::fmod(fPosition, kMechanismFrames);
    const auto nFrame = static_cast<int32_t>(std::floor(fCycle));
    const double fBlend = fCycle - nFrame;
    // The last frame blends into the first: 70.25 gives frame 70, next 0, blend 0.25.
    return {nFrame, (nFrame + 1) % kMechanismFrames, fBlend > 0 ? fBlend : 0};
}

void mechanismSource(int32_t nFrame, int32_t &x, int32_t &y) {
    x = 35 * (nFrame % kMechanismColumns) + 1;
    y = 95 * (nFrame / kMechanismColumns) + 1;
}

// The travel goes on even with the panel disabled. A request made while it moves is dropped, not
// kept: at 240 with 20 elapsed the value stops at 250, and only a request on a later call can turn
// it back.
bool stepSwap(double &fSwap, bool &bDirection, double fElapsed, bool bPanelEnabled, bool bRequest) {
    if (bDirection && fSwap < kSwapEnd) {
        fSwap = std::min(kSwapEnd, fSwap + fElapsed);
        bRequest = false;
    } else if (!bDirection && fSwap > 0) {
        fSwap = std::max(0.0, fSwap - fElapsed);
        bRequest = false;
    }
    if (!bPanelEnabled || !bRequest || (fSwap > 0 && fSwap < 100))
        return false;
    bDirection = !bDirection;
    return true;
}

double swapOffset(double fSwap) { return fSwap < kSwapEnd ? kSwapTravel * fSwap / kSwapEnd : kSwapTravel; }

double noiseStrength(double u, int32_t nHovered, double fDescriptionBlend, double fConfirmBlend) {
    double s;
    if (nHovered < 0) {
        s = 0.25 + (u - 0.5) * 0.05;
    } else {
        // Rises to 1 at half blend and falls to 0 at both ends, so the static peaks midway through
        // the description's change.
        const double t = fDescriptionBlend < 0.5 ? 2 * fDescriptionBlend : 2 * (1 - fDescriptionBlend);
        s = (0.5 + (u - 0.5) * 0.1) * t;
    }
    if (fConfirmBlend > 0)
        s *= 1 - fConfirmBlend;
    return s;
}

std::string songCapitals(const char *lpszText, const std::function<bool(const char *lpszCapital)> &bDrawable) {
    std::string szOut;
    for (const char *p = lpszText ? lpszText : ""; *p;) {
        // One character's bytes: its lead byte and the continuation bytes after it.
        size_t nBytes = 1;
        // The terminating zero is no continuation byte, so a character cut short cannot carry the
        // read past the end.
        while (nBytes < 4 && (static_cast<unsigned char>(p[nBytes]) & 0xC0) == 0x80)
            nBytes++;
        const std::string szChar(p, nBytes);
        p += nBytes;
        // Every letter the case rule changes is ASCII or a two-byte character.
        const auto nLead = static_cast<unsigned char>(szChar[0]);
        const bool bCased = nBytes == 1 ? nLead < 0x80 : nBytes == 2 && nLead >= 0xC0 && nLead < 0xE0;
        // Room for a two-byte capital and its terminator.
        char szCapital[4] = {};
        if (bCased)
            GApp::strToUpper(szCapital, szChar.c_str(), sizeof(szCapital));
        // bDrawable is asked only about letters that change; a refusal keeps the original bytes.
        szOut += bCased && szChar != szCapital && bDrawable(szCapital) ? szCapital : szChar;
    }
    return szOut;
}

} // namespace GMenuRules
