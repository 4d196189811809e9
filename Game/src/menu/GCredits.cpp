// The credits panel: twenty pages of five seconds, each revealed by a glowing scan line that
// sweeps down the panel and dissolved into particles at its end, over three faint turning gear
// wheels; a tap anywhere closes it.

#include "GApp.h"
#include "GCreditsRules.h"
#include "GGame.h"
#include "GMenuIds.h"
#include "GParticleSystem.h"
#include "GText.h"
#include "KGraphic.h"
#include "KWidget.h"

#include <cmath>
#include <string>

namespace {

constexpr size_t kMaxRowBytes = 255;
constexpr float kGlowHeight = 40;
constexpr int32_t kDissolveBehavior = 28;
constexpr int32_t kScanBehavior = 27;
constexpr double kScanParticleMillis = 33;
constexpr double kMaxParticleLag = 200;

void emitParticle(float x, float y, int32_t nBehavior, float fStep) {
    auto *lpSystem = new GParticleSystem(0, 110, 180, 255, 255, 1, GPoint{x, y}, 0, 40, nBehavior);
    lpSystem->_fStep = fStep;
    GGame::_lSystems[2].addToTail(lpSystem);
}

void blitGearWheels(float fPanelY) {
    KGraphic *lpInterface = GGame::_lpGfx[GMenuIds::kInterfacePicture];
    if (!lpInterface)
        return;
    const auto a = static_cast<float>(std::fmod(GGame::_fCreditsMillis, 6000.0) * 360 / 6000);
    static const float kPlaces[3][3] = {{316, 288, -1}, {341, 328, 1}, {342, 222, 1}};
    lpInterface->setAlphaMode(0);
    for (int32_t i = 0; i < 3; i++) {
        const GRectangle &src = GGame::_menuOptWheelSrc[i];
        lpInterface->blitAlphaRectFxF(static_cast<float>(src.x1), static_cast<float>(src.y1),
                                      static_cast<float>(src.x2), static_cast<float>(src.y2), kPlaces[i][0],
                                      fPanelY + kPlaces[i][1], a * kPlaces[i][2], 1, 0.15f);
    }
    lpInterface->setAlphaMode(1);
}

/** The page's next row: up to its line feed, at most 255 bytes of whole characters. */
std::string nextTextRow(const char *&lpszCursor) {
    size_t nLength = 0;
    while (lpszCursor[nLength] && lpszCursor[nLength] != '\n' && nLength < kMaxRowBytes)
        nLength++;
    if (nLength == kMaxRowBytes) {
        while (nLength > 0 && (static_cast<unsigned char>(lpszCursor[nLength]) & 0xC0) == 0x80)
            nLength--;
    }
    std::string szRow(lpszCursor, nLength);
    lpszCursor += nLength;
    if (*lpszCursor == '\n')
        lpszCursor++;
    return szRow;
}

/** One row of a page: drawn whole at the page's alpha, or revealed down to the scan line with a
 *  glow at its lower edge; on the dissolving frame it bursts into particles. */
struct GCreditsRow {
    GText *lpFont;
    std::string szText;
    float fTop;
    bool bHeading;
};

void drawRow(const GCreditsRow &row, int32_t nPage, const GCreditsRules::GPagePhase &phase, bool bDissolve) {
    GText *lpFont = row.lpFont;
    if (!lpFont)
        return;
    const char *lpszText = row.szText.c_str();
    const float fWidth = row.szText.empty() ? -1 : lpFont->getStringWidth(lpszText, 0, 1, false);
    const float x = (800 - fWidth) / 2;
    const bool bHeldHeading = row.bHeading && GCreditsRules::headingContinuesAfter(nPage);
    if (!phase.bScanning) {
        lpFont->setBlend(bHeldHeading ? 1 : phase.fAlpha);
        lpFont->drawStringFromLeft(lpszText, x, row.fTop, 0, 1, false);
        lpFont->setBlend(1);
        if (bDissolve && !bHeldHeading)
            for (float fOffset = 0; fOffset <= fWidth; fOffset += 5)
                emitParticle(x + fOffset, row.fTop + 20, kDissolveBehavior, 1);
        return;
    }
    if (row.bHeading && GCreditsRules::headingContinuesFromBefore(nPage)) {
        lpFont->drawStringFromLeft(lpszText, x, row.fTop, 0, 1, false);
        return;
    }
    const float h = phase.fScanY - 6 - row.fTop;
    if (h <= 0)
        return;
    lpFont->drawStringFromLeftMaxHeight(lpszText, x, row.fTop, h, 0, 1, false);
    if (h > kGlowHeight)
        return;
    lpFont->setAlphaMode(0);
    lpFont->setBlitColor(110.0f / 255, 180.0f / 255, 1, 1);
    lpFont->setBlend(1 - h / kGlowHeight);
    lpFont->drawStringFromLeftMaxHeight(lpszText, x, row.fTop, h, 0, 1, false);
    lpFont->setBlitColor(1, 1, 1, 1);
    lpFont->setBlend(1);
    lpFont->setAlphaMode(1);
}

void emitScanRow(float y) {
    const double fInset = GCreditsRules::scanInset(y);
    for (double x = 178 + fInset; x <= 628 - fInset; x += 5)
        emitParticle(static_cast<float>(x), y, kScanBehavior, 4);
}

} // namespace

int32_t GGame::doCredits(float fPanelY, double fElapsedMillis) {
    if (fPanelY <= 0)
        _fCreditsMillis += fElapsedMillis;
    blitGearWheels(fPanelY);
    if (fPanelY != 0)
        return 0;

    const auto nPage = static_cast<int32_t>(_fCreditsMillis / GCreditsRules::kPageMillis);
    if (nPage >= GCreditsRules::kPages || nPage < 0)
        return _lSystems[2]._lpHead ? 0 : 1;
    const double t = std::fmod(_fCreditsMillis, GCreditsRules::kPageMillis);
    const char *lpszPage = _lpszCredit[nPage] ? _lpszCredit[nPage] : "";
    const int32_t nLines = GCreditsRules::lineCount(lpszPage);
    const GCreditsRules::GPagePhase phase = GCreditsRules::pagePhase(t);
    bool bDissolve = false;
    if (phase.bScanning) {
        _bCreditRemoved = false;
    } else if (t >= GCreditsRules::kDissolveMillis && !_bCreditRemoved) {
        _bCreditRemoved = true;
        bDissolve = true;
    }

    const char *lpszHeading = GApp::getMessage(static_cast<uint32_t>(GCreditsRules::headingMessage(nPage)));
    float fTop = GCreditsRules::firstRowTop(nLines);
    drawRow(GCreditsRow{_lpFontSmall, lpszHeading ? lpszHeading : "", fTop, true}, nPage, phase, bDissolve);
    fTop += GCreditsRules::kHeadingHeight;
    const char *lpszCursor = lpszPage;
    for (int32_t i = 0; i < nLines; i++) {
        drawRow(GCreditsRow{_lpFontBig, nextTextRow(lpszCursor), fTop, false}, nPage, phase, bDissolve);
        fTop += GCreditsRules::kLineHeight;
    }

    _fCreditsParticlesDelay -= fElapsedMillis;
    if (_fCreditsParticlesDelay < -kMaxParticleLag)
        _fCreditsParticlesDelay = -kMaxParticleLag;
    while (_fCreditsParticlesDelay <= 0) {
        if (phase.bScanning)
            emitScanRow(phase.fScanY);
        _fCreditsParticlesDelay += kScanParticleMillis;
    }

    // A press since the last frame closes them, also one whose release came in the same pump
    // (a touchpad's tap), which no look at the button's state between frames would see.
    if (KWidget::_bLeftButtonClicked) {
        KWidget::_bLeftButtonClicked = false;
        GParticleSystem::destroyList(_lSystems[2]);
        return 2;
    }
    return 0;
}
