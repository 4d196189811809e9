#pragma once
// The credits panel's arithmetic, apart from the panel so that tables can check it: each page's
// heading, its rows and their places, the scan line and its particles' inset, and the page's
// fade.

#include <cstdint>

namespace GCreditsRules {

constexpr double kPageMillis = 5000;
constexpr double kScanMillis = 2000;
constexpr double kDissolveMillis = 4875;
constexpr int32_t kPages = 20;

/** The message id of a page's heading. */
int32_t headingMessage(int32_t nPage);
/** Pages whose heading stays shown from the page before: the scan line does not reveal it. */
bool headingContinuesFromBefore(int32_t nPage);
/** Pages whose heading goes on to the next page: it neither fades nor dissolves. */
bool headingContinuesAfter(int32_t nPage);

/** Rows of a page's text: 1 + its line feeds (an empty or missing text is one line). */
int32_t lineCount(const char *lpszText);
/** Top of the first row (the heading) of a page of nLines lines. */
float firstRowTop(int32_t nLines);
constexpr float kHeadingHeight = 38;
constexpr float kLineHeight = 44;

/** The page's phase at t milliseconds into it: whether the scan line runs and where, and the
 *  rows' alpha. */
struct GPagePhase {
    bool bScanning;
    float fScanY;
    float fAlpha;
};
GPagePhase pagePhase(double t);
/** How far in from the panel's edges the scan line's particles start at height y. */
double scanInset(double y);

} // namespace GCreditsRules
