// The scripted player of whole levels.

#include "LevelScript.h"

#include "GGame.h"
#include "GLevel.h"
#include "GMessageIds.h"
#include "KImage.h"
#include "KImageWriter.h"
#include "KQRN.h"
#include "KResource.h"
#include "KWidgetButton.h"
#include "KWindow.h"
#include "ShotPlanner.h"
#include "TestSupport.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace flowtest {

namespace {

constexpr int32_t kWidth = 1024, kHeight = 768;
/** Where the finger goes down to shoot: above the launcher, below every card and bubble button. */
constexpr double kShotY = 470;
/** Where the finger shoots while a result card shows: left of every card. */
constexpr double kBesideCardX = 60;
/** The buttons that lead to a level: the main menu's Play, the story page's and the map's. */
struct ScreenButton {
    double x, y;
};
constexpr ScreenButton kBetweenLevels[3] = {{404, 244}, {699, 566}, {613, 517}};
/** The resume panel's continue, over the main menu when a saved game is under way. */
constexpr ScreenButton kResumeContinue{276, 269};
/** Reads of the clock within which the first level must show (kToTheFirstLevel): a few
 *  minutes of game time, far more than the screens between levels take. */
constexpr int32_t kMostReadsToTheFirstLevel = 3000;
/** Reads with the completion card on its way before the window is closed: the card is then
 *  part of the way in. */
constexpr int32_t kSlidingCardReads = 2;
/** The achievement of a level played to its end, earned as its result card comes in. */
constexpr int32_t kPlayedThrough = 0;

LevelScript *g_lpCurrent = nullptr;
/** The game's own overlay over each frame (its banners), drawn before the script looks. */
void (*g_lpGameOverlay)() = nullptr;

void drawOverFrame() {
    if (g_lpGameOverlay)
        g_lpGameOverlay();
    if (g_lpCurrent)
        g_lpCurrent->onFrame();
}

Frame grabFrame() {
    Frame frame;
    frame.nWidth = kWidth;
    frame.nHeight = kHeight;
    std::vector<uint32_t> raw(static_cast<size_t>(kWidth) * kHeight);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    frame.pixels.resize(raw.size());
    for (int32_t y = 0; y < kHeight; y++)
        for (int32_t x = 0; x < kWidth; x++)
            frame.pixels[static_cast<size_t>(y) * kWidth + x] = raw[static_cast<size_t>(kHeight - 1 - y) * kWidth + x];
    return frame;
}

int32_t channel(uint32_t c, int32_t n) { return static_cast<int32_t>((c >> (8 * n)) & 0xFF); }

/** A button that a press would reach: shown, opaque enough, on the screen. */
bool isPressable(const KWidget *lpButton) {
    if (!lpButton || !lpButton->_bVisible || !lpButton->_bActive || !(lpButton->_fBlendingFactor > 0))
        return false;
    float x = 0, y = 0;
    for (const KWidget *w = lpButton; w; w = w->_lpParent) {
        if (!w->_bVisible || !w->_bActive || !(w->_fBlendingFactor > 0))
            return false;
        x += w->_fX;
        y += w->_fY;
    }
    return x >= 0 && y >= 0 && x + lpButton->_fWidth <= 800 && y + lpButton->_fHeight <= 600;
}

/** The result card's buttons a press would reach, by their message names. */
std::vector<std::string> pressableButtons(GLevel &level) {
    const GState &s = level.state();
    std::vector<std::pair<const KWidget *, const char *>> buttons;
    if (s.bWon[0] || s.bWon[1])
        buttons = {{level._lpCompletionMenu, "LEVELUP_MENU"},
                   {level._lpCompletionReplay, "GAMEOVER_REPLAY"},
                   {level._lpCompletionOk, "LEVELUP_OK"}};
    else
        buttons = {{level._lpGameOverReplay, "GAMEOVER_REPLAY"}, {level._lpGameOverMenu, "LEVELUP_MENU"}};
    std::vector<std::string> names;
    for (const auto &[lpButton, lpszName] : buttons)
        if (isPressable(lpButton))
            names.push_back(lpszName);
    return names;
}

} // namespace

bool writeFrame(const Frame &frame, const std::string &szPath) {
    std::vector<unsigned char> file;
    if (frame.empty() || !KImageWriter::encodePng(reinterpret_cast<const unsigned char *>(frame.pixels.data()),
                                                   static_cast<uint32_t>(frame.nWidth),
                                                   static_cast<uint32_t>(frame.nHeight), false, file))
        return false;
    return orvtest::writeFile(szPath, file.data(), file.size());
}

void centreOf(const KWidget *lpWidget, double &x, double &y) {
    x = lpWidget->_fWidth / 2;
    y = lpWidget->_fHeight / 2;
    for (const KWidget *w = lpWidget; w; w = w->_lpParent) {
        x += w->_fX;
        y += w->_fY;
    }
}

double shareNear(const Frame &frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t nColor,
                 int32_t nTolerance) {
    int32_t nNear = 0, nAll = 0;
    for (int32_t y = static_cast<int32_t>(y1 * 1.28); y < static_cast<int32_t>(y2 * 1.28) && y < frame.nHeight; y++)
        for (int32_t x = static_cast<int32_t>(x1 * 1.28); x < static_cast<int32_t>(x2 * 1.28) && x < frame.nWidth; x++) {
            uint32_t c = frame.at(x, y);
            bool bNear = true;
            for (int32_t n = 0; n < 3; n++)
                bNear = bNear && std::abs(channel(c, n) - channel(nColor, n)) <= nTolerance;
            nNear += bNear;
            nAll++;
        }
    return nAll ? static_cast<double>(nNear) / nAll : 0;
}

uint32_t commonColorOf(const char *lpszPicture) {
    unsigned char *lpData = nullptr;
    uint32_t nSize = 0;
    if (!KResource::loadResource(GGame::getPath(lpszPicture, G_PATH_IMAGES), lpData, nSize))
        return 0;
    KImage image;
    bool bDecoded = image.decodeImage(KImage::detectFormat(lpszPicture), lpData, nSize);
    delete[] lpData;
    if (!bDecoded)
        return 0;
    std::map<uint32_t, int32_t> counts;
    const uint32_t *lpPixels = image.getPixels();
    size_t nPixels = static_cast<size_t>(image.getImageWidth()) * image.getImageHeight();
    for (size_t i = 0; i < nPixels; i++) {
        uint32_t c = lpPixels[i];
        if (channel(c, 3) < 250)
            continue;
        counts[c & 0x00F8F8F8]++;
    }
    uint32_t nBest = 0;
    int32_t nMost = -1;
    for (const auto &[nColor, nCount] : counts)
        if (nCount > nMost) {
            nMost = nCount;
            nBest = nColor;
        }
    return nBest | 0x040404;
}

void LevelScript::onFrame() {
    if (!GGame::_lpLevel)
        return;
    keepNextStart();
    if (!_bGrab)
        return;
    _bGrab = false;
    const GLevel &level = *GGame::_lpLevel;
    const GState &s = GGame::_lpLevel->state();
    bool bSettled = KWidget::_nAnimCount == 0;
    bool bLastBubble = false, bBubble = false;
    for (const GTutorialBubble &bubble : s.bubble) {
        bBubble = bBubble || bubble.fAlpha > 0;
        bLastBubble = bLastBubble || (bubble.bVisible && bubble.fAlpha >= 1 && bubble.nMessage == G_MSG_TUTORIAL_10);
    }
    if (level._nPhase == G_PHASE_STARTUP_CARD && bSettled && _startCard.empty())
        _startCard = grabFrame();
    else if ((level._nPhase == G_PHASE_RESULT_CARD && bSettled) || bLastBubble)
        _cardFrame = grabFrame();
    else if (level._nPhase == G_PHASE_PLAYING && !bBubble)
        _lastPlay = grabFrame();
}

namespace {

/** A ball that the drawing of the chain shows. */
bool isDrawable(const GBall &ball) {
    return ball.fAlpha > 0 && (ball.nLayer == 0 || ball.nLayer == 1) && ball.fDistance >= 20;
}

} // namespace

int32_t LevelScript::drawableRecords(GLevel &level) {
    const GState &s = level.state();
    int32_t nRecords = 0;
    for (const GWave &wave : s._wave)
        for (const GBall &ball : wave.ball)
            nRecords += isDrawable(ball);
    for (const GLauncher &launcher : s.launcher)
        for (int32_t i = 0; i < 5; i++)
            nRecords += launcher.fShotFade[i] > 0 && launcher.shotPos[i].x > -10000;
    return nRecords;
}

void LevelScript::keepNextStart() {
    GLevel &level = *GGame::_lpLevel;
    // After a level won on its completion card (the skipped tutorial has none).
    if (_plan != kWinThenNextLevel || _bStopped || _ends.empty() || _ends.back().szCard != "completion" ||
        _ends.back().nResult != 3 || level._nStartLevel == _ends.back().nLevel || level._nPhase != G_PHASE_STARTUP_CARD || KWidget::_nAnimCount != 0)
        return;
    const GState &s = level.state();
    _nextStart.nLevel = level._nStartLevel;
    _nextStart.frame = grabFrame();
    // The chain alone, as the level draws it, over black: the frame is not shown, the run ends.
    if (KWindow *lpWindow = GGame::_lpKWindow) {
        lpWindow->setWorldView(0, 0, 0, 1, true);
        level.blitBallsOnPath(1);
        level.blitBallsOnPath(0);
        _nextStart.chain = grabFrame();
    }
    for (int32_t p = 0; p < s.ballPath.pathCount(); p++)
        _nextStart.heads.emplace_back(s.headMarker[p].pos.x, s.headMarker[p].pos.y);
    for (int32_t w = 0; w < s._nWaveCount && w < GState::kMaxWaves; w++) {
        const GWave &wave = s._wave[w];
        if (wave.nState == 3 || wave.nState == 4)
            continue;
        for (int32_t b = 0; b < wave.nBalls && b < GWave::kMaxBalls; b++) {
            _nextStart.nBallsOffThePath += isDrawable(wave.ball[b]);
        }
    }
    for (const GLauncher &launcher : s.launcher)
        _nextStart.nShotsInFlight += launcher.nState == 2;
    KQRN::logMessage("Script: level %d starts: %d balls off the path, %d shots in flight", _nextStart.nLevel,
                     _nextStart.nBallsOffThePath, _nextStart.nShotsInFlight);
    stop();
}

void LevelScript::onClock() {
    _nReads++;
    // Once the game's start-up has set its overlay, the script's goes over it.
    if (GGame::_lpFrameOverlay && GGame::_lpFrameOverlay != drawOverFrame) {
        g_lpGameOverlay = GGame::_lpFrameOverlay;
        g_lpCurrent = this;
        GGame::_lpFrameOverlay = drawOverFrame;
    }
    if (_bStopped || stopAtFirstLevel())
        return;
    if (!g_bPlaying) {
        // Between levels: the main menu's Play, the story page's button and the map's Play, in
        // turn, until a level plays (each place is empty on the other screens); continuing a
        // saved game, the resume panel's continue after the menu's Play.
        if (_nReads % 30 == 0 && _queue.empty()) {
            const int32_t nTurn = (_nReads / 30) % 4;
            const bool bResume = _plan == kToTheFirstLevel && nTurn == 1;
            const ScreenButton &button = bResume ? kResumeContinue : kBetweenLevels[nTurn == 3 ? 0 : nTurn];
            pressButtonAt(button.x, button.y);
        }
        if (!_queue.empty()) {
            std::function<void()> step = _queue.front();
            _queue.erase(_queue.begin());
            step();
        }
        return;
    }
    if (!GGame::_lpLevel)
        return;
    if (_nReads % 500 == 0)
        logStatus();
    track();
    if (closeAfterWin())
        return;
    if (!_queue.empty()) {
        std::function<void()> step = _queue.front();
        _queue.erase(_queue.begin());
        step();
        return;
    }
    if (_nWait > 0) {
        _nWait--;
        return;
    }
    act();
}

bool LevelScript::closeAfterWin() {
    GLevel &level = *GGame::_lpLevel;
    const GState &s = level.state();
    if (_close == kNoClose || _bStopped || !(s.bWon[0] || s.bWon[1]) || level._nResult != -1)
        return false;
    const bool bMoving = KWidget::_nAnimCount != 0;
    const bool bCard = level._nPhase == G_PHASE_RESULT_CARD;
    _nCardReads += bCard && bMoving;
    bool bNow = false;
    switch (_close) {
    case kCloseInPayoff:
        bNow = level._nPhase == G_PHASE_PAYOFF;
        break;
    case kCloseAsCardSlidesIn:
        bNow = bCard && bMoving && _nCardReads >= kSlidingCardReads;
        break;
    case kCloseAtCardAtRest:
        bNow = bCard && !bMoving && isPressable(level._lpCompletionOk);
        break;
    case kCloseInPausedPayoff:
        if (level._nPhase == G_PHASE_PAYOFF && !_bEscPressed) {
            _bEscPressed = true;
            _events.pushKey(SDLK_ESCAPE);
        }
        bNow = level._nPhase == G_PHASE_PAUSED && !bMoving && s.nResumePhase == G_PHASE_PAYOFF;
        break;
    case kNoClose:
        break;
    }
    if (!bNow)
        return false;
    _closedAt = {level._nStartLevel, level._nPhase, s.nScore[0], bMoving, s.bAchievement[kPlayedThrough] != 0};
    KQRN::logMessage("Script: the window closed at level %d, phase %d, score %d%s", _closedAt.nLevel, _closedAt.nPhase,
                     _closedAt.nScore, bMoving ? ", the card on its way" : "");
    stop();
    return true;
}

bool LevelScript::stopAtFirstLevel() {
    if (_plan != kToTheFirstLevel)
        return false;
    GLevel *lpLevel = GGame::_lpLevel;
    if (_nReads > kMostReadsToTheFirstLevel) {
        KQRN::logMessage("Script: no level showed within %d reads", kMostReadsToTheFirstLevel);
        stop();
        return true;
    }
    if (!g_bPlaying || !lpLevel || KWidget::_nAnimCount != 0 ||
        (lpLevel->_nPhase != G_PHASE_STARTUP_CARD && lpLevel->_nPhase != G_PHASE_PAUSED))
        return false;
    const GState &s = lpLevel->state();
    _firstLevel = {lpLevel->_nStartLevel, lpLevel->_nPhase, s.nScore[0], false, s.bAchievement[kPlayedThrough] != 0};
    KQRN::logMessage("Script: level %d shows first, phase %d, score %d", _firstLevel.nLevel, _firstLevel.nPhase,
                     _firstLevel.nScore);
    stop();
    return true;
}

void LevelScript::stop() {
    _bStopped = true;
    _events.pushQuit();
}

void LevelScript::logStatus() {
    const GLevel &level = *GGame::_lpLevel;
    const GState &s = GGame::_lpLevel->state();
    KQRN::logMessage("Script: read %d level %d phase %d step %d result %d bubbles %d/%.2f %d/%.2f launcher %d "
                     "frozen %d waves %d shots %d swaps %d",
                     _nReads, s.nLevel, level._nPhase, s._nTutorialStep, level._nResult, s.bubble[0].nMessage,
                     s.bubble[0].fAlpha, s.bubble[1].nMessage, s.bubble[1].fAlpha, s.launcher[0].nState,
                     s.nLauncherFrozen, s._nWaveCount, _nShots, _nSwaps);
}

void LevelScript::track() {
    GLevel &level = *GGame::_lpLevel;
    const GState &s = level.state();
    for (const GTutorialBubble &bubble : s.bubble)
        if (bubble.bVisible && (_bubbles.empty() || _bubbles.back() != bubble.nMessage))
            _bubbles.push_back(bubble.nMessage);
    // Frames to read back: the cards in place, the tutorial's last bubble (it stands for its
    // card), and now and then the play.
    bool bSettled = KWidget::_nAnimCount == 0;
    if (bSettled && (level._nPhase == G_PHASE_STARTUP_CARD || level._nPhase == G_PHASE_RESULT_CARD))
        _bGrab = true;
    // The result card's buttons that a press would reach once it stands in its place.
    if (bSettled && level._nPhase == G_PHASE_RESULT_CARD && level._nResult == -1)
        _cardButtons = pressableButtons(level);
    bool bBubble = s.bubble[0].fAlpha > 0 || s.bubble[1].fAlpha > 0;
    if (level._nPhase == G_PHASE_PLAYING && (!bBubble || s._nTutorialStep == 31) && (_lastPlay.empty() || _nReads % 10 == 0))
        _bGrab = true;

    if (level._nResult == -1 || _nLastResult != -1) {
        _nLastResult = level._nResult;
        return;
    }
    _nLastResult = level._nResult;
    LevelEnd end;
    end.nLevel = level._nStartLevel;
    end.nResult = level._nResult;
    end.bubbles = _bubbles;
    end.playFrame = _lastPlay;
    end.cardFrame = _cardFrame;
    end.nLeftovers = drawableRecords(level);
    _cardFrame = Frame();
    if (level._nPhase == G_PHASE_LEAVING || level._nPhase == G_PHASE_RESULT_CARD) {
        end.szCard = s.bWon[0] || s.bWon[1] ? "completion" : "game over";
        end.buttons = _cardButtons;
    }
    _cardButtons.clear();
    _ends.push_back(end);
    KQRN::logMessage("Script: end level %d result %d at read %d shots %d", end.nLevel, end.nResult, _nReads, _nShots);
    _bubbles.clear();
    // The later level is played again until it is won (a few tries at most).
    bool bDone = _plan == kPlayTutorial || (_plan == kSkipThenLaterLevel && _ends.size() >= 3 && end.nResult == 3) ||
                 _ends.size() >= 6 || (end.nResult != 3 && end.nResult != 2);
    if (bDone)
        stop();
}

void LevelScript::act() {
    GLevel &level = *GGame::_lpLevel;
    const GState &s = level.state();
    if (KWidget::_nAnimCount != 0 || level._nResult != -1)
        return;
    if (level._nPhase == G_PHASE_RESULT_CARD) {
        bool bWon = s.bWon[0] || s.bWon[1];
        // The player goes on firing while the card shows, beside it.
        if (_plan == kWinThenNextLevel && bWon && _nCardShots < 3) {
            _nCardShots++;
            shootAt(kBesideCardX);
            return;
        }
        KWidget *lpButton = bWon ? static_cast<KWidget *>(level._lpCompletionOk) : level._lpGameOverReplay;
        if (isPressable(lpButton) && !_cardFrame.empty()) {
            double x = 0, y = 0;
            centreOf(lpButton, x, y);
            pressButtonAt(x, y);
        } else {
            _bGrab = true;
        }
        return;
    }
    if (level._nPhase != G_PHASE_PLAYING && level._nPhase != G_PHASE_PAYOFF)
        return;
    // A player who will close the window after the win keeps still from the win on, whether or
    // not the window is closed then, so that a run closed early and one closed at the card are
    // the same play.
    if (_plan == kWinThenNextLevel && _close == kNoClose && level._nPhase == G_PHASE_PAYOFF &&
        s.launcher[0].nState == 0) {
        shootAt(kBesideCardX);
        return;
    }
    // A bubble's buttons once it is fully shown.
    for (int32_t j = 0; j < 2; j++) {
        const GTutorialBubble &bubble = s.bubble[j];
        if (!bubble.bVisible || bubble.fAlpha < 1 || !bubble.bOk)
            continue;
        bool bSkip = _plan != kPlayTutorial && bubble.bSkip;
        KWidget *lpButton = bSkip ? level._lpTutorialSkip[j] : level._lpTutorialOk[j];
        if (isPressable(lpButton)) {
            double x = 0, y = 0;
            centreOf(lpButton, x, y);
            pressButtonAt(x, y);
            return;
        }
    }
    // The first try of the later level is lost on purpose: the script only watches.
    bool bLoseThisOne = _plan == kSkipThenLaterLevel && !s.bTutorial && _nLosses == 0;
    if (bLoseThisOne) {
        if (s.bGameOverStarted[0])
            _nLosses = 1;
        return;
    }
    if (level._nPhase != G_PHASE_PLAYING || s.launcher[0].nState != 0 || s.nLauncherFrozen)
        return;
    // The swap lesson: the player swaps as the bubble asks.
    for (const GTutorialBubble &bubble : s.bubble)
        if (bubble.bVisible && bubble.fAlpha >= 1 &&
            (bubble.nMessage == G_MSG_TUTORIAL_11_DEVICE_SHAKE || bubble.nMessage == G_MSG_TUTORIAL_11_DEVICE_TWOFINGERS)) {
            swap();
            return;
        }
    // Where the level tests' player aims: the puzzle cells, then the chain (balls below 520 are
    // behind the launcher's bar).
    shootAt(levelplayer::plainAim(s, true, 520));
}

void LevelScript::pressButtonAt(double x, double y) {
    int32_t wx = toWindow(x), wy = toWindow(y);
    _queue.push_back([this, wx, wy] { _events.pushMouseButton(true, wx, wy); });
    _queue.push_back([] {});
    _queue.push_back([this, wx, wy] { _events.pushMouseButton(false, wx, wy); });
    _nWait = 8;
}

void LevelScript::shootAt(double x) {
    int32_t wx = toWindow(x), wy = toWindow(kShotY);
    _queue.push_back([this, wx, wy] { _events.pushMouseButton(true, wx, wy); });
    _queue.push_back([this, wx, wy] { _events.pushMouseButton(false, wx, wy); });
    _nShots++;
    _nWait = 3;
}

void LevelScript::swap() {
    int32_t wx = toWindow(400), wy = toWindow(kShotY);
    _queue.push_back([this, wx, wy] { _events.pushMouseButton(true, wx, wy); });
    _queue.push_back([this, wx, wy] { _events.pushMouseButton(true, wx, wy, SDL_BUTTON_RIGHT); });
    _queue.push_back([this, wx, wy] { _events.pushMouseButton(false, wx, wy, SDL_BUTTON_RIGHT); });
    _queue.push_back([this, wx, wy] { _events.pushMouseButton(false, wx, wy); });
    _nSwaps++;
    _nWait = 6;
}

} // namespace flowtest
