// The program run through its main menu with a scripted finger: the channel picture, then the
// menu with its demonstration rolling; the options opened, both volume sliders dragged and the
// options closed; the help panel with its demonstration through a whole cycle; the credits after
// 24 s of idle, left by a touch; Play starting a new game: world
// 1's story page, the map, then level 1; and a click on Play while the channel picture fades out
// over the menu, which starts the game. The frames read back at each step are compared with the
// pictures of the data set.

#include "MenuRunFixture.h"

#include "GGame.h"
#include "GHelpDemo.h"
#include "GHelpRules.h"
#include "GLevel.h"
#include "GMusicPlayeriOS.h"
#include "GOptions.h"
#include "GParticleSystemBezier.h"
#include "KImage.h"
#include "KSound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using namespace menutest;

/** The frames and values the script keeps for the checks after the run. */
struct Seen {
    std::unique_ptr<KImage> channel, background, credits, help, story, map, level;
    double fDemoTravelA = 0, fDemoTravelB = 0;
    int32_t nMusicVolume = -1;
    float fPlayerVolume = -1;
    int32_t nClicks = 0;
    int32_t nLevel = 0, nActiveSlot = -1;
    bool bPlaying = false;
    /** What the help's demonstration showed before Done was pressed. */
    bool bCellBroke = false, bChainExploded = false;
    int32_t nSparkVolleys = 0;
    int32_t nSparksBefore = 0;
};

/** The exit square's curved sparks alive in the help panel's front list. */
int32_t exitSparks() {
    int32_t n = 0;
    for (KObjectListable *lpSystem = GGame::_lSystems[3]._lpHead; lpSystem; lpSystem = lpSystem->_lpNext)
        n += dynamic_cast<GParticleSystemBezier *>(lpSystem) != nullptr;
    return n;
}

/** The distance the demonstration's balls have rolled, summed over its waves. */
double demoTravel() {
    GState &s = GGame::_lpLevel->_state[0];
    double fSum = 0;
    for (int32_t w = 0; w < s._nWaveCount && w < GState::kMaxWaves; w++)
        if (s._wave[w].nBalls > 0)
            fSum += double(s._wave[w].ball[0].fDistance);
    return fSum;
}

/** Counts the plays of the click sound on the main thread between frames, whatever the
 *  machine's speed: the sound device is paused while it counts, so that a click cannot end
 *  unseen, and each click seen is stopped, so that the next play shows as a new one. */
class ClickCounter {
public:
    void start() {
        _lpDevice = alcGetContextsDevice(alcGetCurrentContext());
        if (!_lpDevice || !alcIsExtensionPresent(_lpDevice, "ALC_SOFT_pause_device"))
            return;
        _lpPause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(_lpDevice, "alcDevicePauseSOFT"));
        _lpResume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(_lpDevice, "alcDeviceResumeSOFT"));
        if (_lpPause && _lpResume)
            _lpPause(_lpDevice);
    }
    void poll() {
        KSound *lpClick = GGame::_lpSfx[0];
        for (int32_t i = 0; lpClick && i < lpClick->getVoiceCount(); i++) {
            ALint nState = AL_STOPPED;
            alGetSourcei(lpClick->getVoiceName(i), AL_SOURCE_STATE, &nState);
            if (nState == AL_PLAYING) {
                _nPlays++;
                alSourceStop(lpClick->getVoiceName(i));
            }
        }
    }
    /** Resumes the device; the plays seen. */
    int32_t stop() {
        if (!_lpPause || !_lpResume)
            return -1;
        _lpResume(_lpDevice);
        return _nPlays;
    }

private:
    ALCdevice *_lpDevice = nullptr;
    LPALCDEVICEPAUSESOFT _lpPause = nullptr;
    LPALCDEVICERESUMESOFT _lpResume = nullptr;
    int32_t _nPlays = 0;
};

class MenuRun : public MenuRunFixture {
protected:
    /** The run after the help's Done, pressed at nDone. */
    void afterTheHelp(uint32_t nDone) {
        grab(nDone + 1000, "helpClosed");

        // 24 s without a touch, in longer frames: the credits rise; a touch sends them away.
        const uint32_t nIdle = nDone + 1000;
        at(nIdle, [this] { _nClockStep = 200; });
        at(nIdle + 24000 + 2000, [this] { _nClockStep = 100; });
        grab(nIdle + 24000 + 3000, "credits");
        tap(nIdle + 24000 + 4000, 700, 500);
        grab(nIdle + 24000 + 6000, "back");

        // Play: the menu fades out and a new game starts with world 1's story page; its button
        // comes once the page has spun in, then the map, whose Play starts level 1.
        const uint32_t nPlay = nIdle + 24000 + 7000;
        at(nPlay, [this] { _nClockStep = 50; });
        tap(nPlay, 404, 244);
        grab(nPlay + 3800, "story");
        tap(nPlay + 4000, 605 + 94, 536 + 30);
        grab(nPlay + 6000, "map");
        tap(nPlay + 6200, 519 + 94, 487 + 30);
        const uint32_t nLevel = nPlay + 10500;
        at(nLevel, [this] {
            GState &s = GGame::_lpLevel->state();
            _seen.nActiveSlot = GGame::_lpLevel->_nActiveState;
            _seen.nLevel = s.nLevel;
            _seen.bPlaying = g_bPlaying;
            char szName[32];
            snprintf(szName, sizeof(szName), "background%d.jpg", s.nBackground);
            _seen.level = loadPicture(szName);
        });
        grab(nLevel, "level");
        at(nLevel + 100, [this] { _script.pushQuit(); });
    }

    Seen _seen;
    ClickCounter _clicks;
};

TEST_F(MenuRun, ChannelMenuOptionsCreditsAndPlay) {
    // The channel picture zooms for 2.5 s and fades for 0.5 s; the demonstration then rolls.
    at(0, [this] {
        _seen.channel = loadPicture("channel.jpg");
        _seen.background = loadPicture("menubg_device.jpg");
        _seen.credits = loadPicture("credit.jpg");
        _seen.help = loadPicture("helpscreen.jpg");
        _seen.story = loadPicture("storypaper1.jpg");
        _seen.map = loadPicture("fndmap.tga");
    });
    grab(500, "intro");
    grab(4000, "menu");
    at(4000, [this] { _seen.fDemoTravelA = demoTravel(); });
    at(5000, [this] { _seen.fDemoTravelB = demoTravel(); });

    // Options: the disc turns away in 0.74 s; the music slider goes from 70 to about 30, the
    // sound slider is pressed twice; OK turns the disc back.
    tap(6000, 404, 305);
    grab(6400, "turning");
    grab(7500, "options");
    drag(8000, 426, 236, 378, 236, 400);
    at(8600, [this] {
        _seen.nMusicVolume = GGame::_lpOptions->nMusicVolume;
        _seen.fPlayerVolume = GMusicPlayeriOS::getVolume();
    });
    at(8700, [this] { _clicks.start(); });
    for (uint32_t t = 8750; t < 11200; t += 50)
        at(t, [this] { _clicks.poll(); });
    at(11200, [this] { _seen.nClicks = _clicks.stop(); });
    drag(9000, 426, 285, 400, 285, 300);
    drag(10200, 400, 285, 420, 285, 300);
    tap(11500, 402, 388);
    grab(13500, "closed");

    // Help: the panel rises over the scene and its demonstration runs, watched at every read of
    // the clock, until its own clock has run a whole cycle of its longest square (a grid cell
    // breaks, the rear balls of a chain explode, the exit throws its sparks); Done then sends it
    // away, and the rest of the run follows from that moment.
    at(14000, [this] { _nClockStep = 100; });
    tap(14000, 404, 366);
    grab(16000, "help");
    constexpr uint32_t kCycle = static_cast<uint32_t>(GHelpRules::kPuzzleCycle);
    when(14600, 14600 + 3 * kCycle, [this] {
        const GHelpDemo &demo = helpDemo();
        _seen.bCellBroke |= demo.helpPuzzle.cells[1][0].nState == 2;
        _seen.bChainExploded |= demo.helpBall[0].nState == 1 && demo.helpBall[1].nState == 1;
        const int32_t nSparks = exitSparks();
        _seen.nSparkVolleys += nSparks > _seen.nSparksBefore;
        _seen.nSparksBefore = nSparks;
        return demo.fHelpMillis >= GHelpRules::kPuzzleCycle;
    }, [this](uint32_t nDone) {
        tap(nDone, 400, 517);
        afterTheHelp(nDone);
    });

    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(flowtest::alerts().empty());

    ASSERT_TRUE(_seen.channel && _seen.background && _seen.credits && _seen.help && _seen.story && _seen.map && _seen.level);
    auto &frames = _frames;
    ASSERT_EQ(frames.size(), 12u);
    // Regions that only the background shows in the menu, and the disc's face beside its buttons.
    auto background = [&](const Frame &frame) { return distance(frame, *_seen.background, 0, 0, 60, 250, 50, 100); };
    auto disc = [&](const Frame &a, const Frame &b) { return distance(a, b, 282, 270, 22, 60); };
    auto creditsPanel = [&](const Frame &frame) {
        return (distance(frame, *_seen.credits, 0, 0, 10, 10, 80, 80) +
                distance(frame, *_seen.credits, 0, 0, 700, 500, 90, 90)) / 2;
    };

    // The channel picture, then the menu over its background with the demonstration rolling.
    EXPECT_LT(distance(frames["intro"], *_seen.channel, 0, 0, 300, 200, 200, 200), 8);
    EXPECT_GT(background(frames["intro"]), 20);
    EXPECT_LT(background(frames["menu"]), 8);
    EXPECT_GT(_seen.fDemoTravelB, _seen.fDemoTravelA + 100);
    // The options disc in the machine's window, and the main disc back as it was.
    EXPECT_GT(disc(frames["turning"], frames["menu"]), 25) << "the disc turns away";
    EXPECT_GT(disc(frames["options"], frames["menu"]), 25);
    EXPECT_LT(disc(frames["closed"], frames["menu"]), 5);
    EXPECT_LT(background(frames["closed"]), 8);
    // The music slider at about 30: the option and the music player's volume follow at once.
    EXPECT_NEAR(_seen.nMusicVolume, 30, 5);
    EXPECT_FLOAT_EQ(_seen.fPlayerVolume, static_cast<float>(_seen.nMusicVolume * GGame::_mus[0].nVolume / 100) / 100);
    EXPECT_EQ(_seen.nClicks, 2) << "one click for each of the two presses of the sound slider";
    // The help panel over the whole scene, its demonstration through a whole cycle, then the menu.
    EXPECT_GT(correlation(frames["help"], *_seen.help, 0, 0, 0, 0, 800, 40), 0.8);
    EXPECT_GT(background(frames["help"]), 15);
    EXPECT_TRUE(_seen.bCellBroke);
    EXPECT_TRUE(_seen.bChainExploded);
    EXPECT_GE(_seen.nSparkVolleys, 6) << "a volley of sparks every 1.5 s";
    EXPECT_LT(background(frames["helpClosed"]), 8);
    // The credits over the whole scene, and the menu back after the touch.
    EXPECT_LT(creditsPanel(frames["credits"]), 8);
    EXPECT_GT(creditsPanel(frames["menu"]), 20);
    EXPECT_GT(background(frames["credits"]), 15);
    EXPECT_LT(background(frames["back"]), 8);
    // Play: world 1's newspaper (its photograph), the map in its frame, then level 1 of the
    // player's game, drawn over its own background.
    EXPECT_GT(correlation(frames["story"], *_seen.story, 22, 3, 62, 197, 386, 280), 0.8);
    EXPECT_GT(correlation(frames["map"], *_seen.map, 0, 0, 0, 0, 800, 60), 0.8);
    EXPECT_EQ(_seen.nActiveSlot, 1);
    EXPECT_EQ(_seen.nLevel, 1);
    EXPECT_TRUE(_seen.bPlaying);
    // Above the level's start card.
    EXPECT_GT(correlation(frames["level"], *_seen.level, 0, 0, 0, 0, 800, 150), 0.8);
    EXPECT_LT(correlation(frames["level"], *_seen.background, 0, 0, 0, 0, 800, 150), 0.5);
}

} // namespace

TEST_F(MenuRun, PlayTakesAClickOnceTheMenuShowsThroughTheChannelFade) {
    // The desktop's click on Play while the channel picture fades out over the menu (from 2.5 s
    // to 3 s): the menu shows through, and its Play starts the game.
    std::unique_ptr<KImage> channel, background, story;
    at(0, [&] {
        channel = loadPicture("channel.jpg");
        background = loadPicture("menubg_device.jpg");
        story = loadPicture("storypaper1.jpg");
    });
    constexpr uint32_t kClick = 2800;
    grab(kClick, "fading");
    touchpadTap(kClick, 404, 244);
    grab(kClick + 3800, "story");
    at(kClick + 3900, [this] { _script.pushQuit(); });

    EXPECT_EQ(runProgram(), 0);
    ASSERT_TRUE(channel && background && story);
    // The click came while the channel picture still lay over the menu, which showed through it.
    const Frame &fading = _frames["fading"];
    EXPECT_GT(distance(fading, *channel, 0, 0, 300, 200, 200, 200), 15) << "the menu shows through";
    EXPECT_GT(distance(fading, *background, 0, 0, 60, 250, 50, 100), 15) << "under the channel picture";
    EXPECT_GT(correlation(_frames["story"], *story, 22, 3, 62, 197, 386, 280), 0.8)
        << "the click on Play while the menu showed through the fade started no game";
}
