/*
 * Computes how a gate moves and where its parts are drawn. step advances the swing, opening and
 * phase of one gate by a tick; the other functions are pure and turn such values into a cannon
 * picture, a muzzle position, wreck offsets and a pulse delay.
 */
#include "GGateRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace GGateRules {

namespace {

constexpr double kFull = 90;

double radians(double fDegrees) { return fDegrees * std::numbers::pi / 180; }

} // namespace

void step(GGateMotion &gate) {
    switch (gate.nState) {
    case kFiring:
        gate.fSwing = std::min(gate.fSwing + 2, kFull);
        // From fully open at 90, the ninth step reaches 0 and hands over to idle, which opens the
        // gate again by 1 a step.
        if (gate.fOpening <= 10) {
            gate.fOpening = 0;
            gate.nState = kIdle;
        } else {
            gate.fOpening -= 10;
        }
        break;
    case kIdle:
        // Running down is slow: a full swing of 90 takes 360 steps.
        gate.fSwing = gate.fSwing <= 0.25 ? 0 : gate.fSwing - 0.25;
        gate.fOpening = std::min(gate.fOpening + 1, kFull);
        break;
    case kRaising:
        gate.fSwing = std::min(gate.fSwing + 2, kFull);
        gate.fOpening = std::min(gate.fOpening + 1, kFull);
        if (gate.fSwing >= kFull && gate.fOpening >= kFull)
            gate.nState = kIdle;
        break;
    default:
        break;
    }
    // The swing acts as an angle: 90 adds 0.25 to the phase, 30 adds 0.125 and 0 stops it.
    gate.fPhase += std::sin(radians(gate.fSwing)) * 0.25;
}

GCannonFrame cannonFrame(double fPhase) {
    const double fWrapped = std::fmod(fPhase, static_cast<double>(kCannonFrames));
    // fmod keeps the sign, so a phase of -1.5 gives -1, which the next step wraps to the last
    // frame.
    int32_t nFrame = static_cast<int32_t>(std::trunc(fWrapped));
    if (nFrame < 0)
        nFrame += kCannonFrames;
    const GPoint cell = cannonCell(nFrame);
    return {nFrame, cell.x, cell.y, std::fabs(fWrapped - std::trunc(fWrapped))};
}

GPoint cannonCell(int32_t nFrame) {
    // The second modulo brings negative numbers into range, so -1 means the last frame.
    nFrame = ((nFrame % kCannonFrames) + kCannonFrames) % kCannonFrames;
    return {(nFrame % kCannonFramesPerRow) * kCannonCellW, (nFrame / kCannonFramesPerRow) * kCannonCellH};
}

GPoint cannonPoint(const GPoint &entry, double fAngle, double w, double h, double fOpening) {
    const double a = radians(fAngle);
    // Opening from 0 to 90 moves the point along the barrel from w - 10 to w - 1.
    const double u = w - 10 + 9 * std::sin(radians(fOpening));
    const double v = 35 - h / 2;
    return {entry.x + std::cos(a) * u - std::sin(a) * v, entry.y + h / 2 + std::cos(a) * v + std::sin(a) * u - 30};
}

GWreckPlacement wreckPlacement(double fEntryAngle, int32_t nLevel) {
    GWreckPlacement place{-29, -5, -77, -9};
    if (fEntryAngle == 0)
        place = {-29, -7, -77, -9};
    else if (fEntryAngle == 90 || fEntryAngle == 450)
        place = {-29, -5, -74, -4};
    else if (fEntryAngle == 180)
        place = {-29, -5, -77, -8};
    else if (fEntryAngle == 270)
        place = {-24, -4, -77, -9};
    if (nLevel == 38) {
        place.fAlong += 10;
        place.fAcross -= 4;
    } else if (nLevel == 53) {
        place.fAcross += 6;
    }
    return place;
}

// Level 0 gives 500, level 1 gives 2000.
double exitPulseDelay(double fWarningLevel) { return fWarningLevel * 1500 + 500; }

}  // namespace GGateRules
