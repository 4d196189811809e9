#pragma once
// A headless home for the game's level object: the generated data set of a bundle folder, the
// game's registry with its options, a widget root on a window that only has a size (so that the
// level's cards, pause menu and tutorial buttons exist), the real glyph tables on a page that
// draws nothing, silent music, and the game clock and sleep replaced by a clock that frames
// advance. Nothing is drawn. Each level begins in the player's slot of a new game with the game's
// random generator seeded, so the same seed and the same touches play the same game.
//
// The host is the player's fingers: touches go to the level as the device's events, presses to
// the level's buttons as the pointer the window makes of a finger. Only one host may live at a
// time (the registry and the clock are the process's).

#include "LevelPlayer.h"

#include <cstdint>
#include <memory>
#include <string>

class GLevel;

namespace levelplayer {

/** Makes a bundle folder the game's folder and mounts its generated data set ("data_ipad.gpk")
 *  on a fresh resource table; false (with the reason in szError) when it cannot be mounted. */
bool mountBundle(const std::string &szBundleDir, std::string &szError);

class LevelHost : public Fingers {
public:
    /** Game time of one frame, in milliseconds (a display of about 60 frames a second). */
    static constexpr uint32_t kFrameMillis = 16;

    /** Opens the data set of a bundle folder (its "data_ipad.gpk"); the engine's log goes to a
     *  file of the host's own, where failed assertions are counted. */
    explicit LevelHost(const std::string &szBundleDir);
    ~LevelHost() override;
    LevelHost(const LevelHost &) = delete;
    LevelHost &operator=(const LevelHost &) = delete;

    /** False when the data set could not be opened (the reason is in error()). */
    bool ok() const { return _szError.empty(); }
    const std::string &error() const { return _szError; }

    /** Begins level n (1 to 111) of a new game, the random generator seeded with nSeed. A level
     *  the game refuses ends the game's way: the error box's text is then in aborted(). */
    void begin(int32_t nLevel, uint32_t nSeed);
    /** One frame of kFrameMillis: the level's input, logic ticks and its widgets. */
    void frame();
    /** The level's clean-up after its loop. */
    void end();
    /** The text of the game's error box if the level stopped on one, else "". */
    const std::string &aborted() const { return _szAborted; }

    GLevel &level() { return *_lpLevel; }
    /** The game clock in milliseconds. */
    uint32_t now() const;
    /** Failed assertions logged since the host was made. */
    int32_t assertions() const;

    void touch(int32_t nPhase, double x, double y, int32_t nCount, int32_t nChanged) override;
    void press(KWidgetButton *lpButton) override;

private:
    struct Parts;
    std::unique_ptr<Parts> _lpParts;
    std::unique_ptr<GLevel> _lpLevel;
    double _fLag = 0;
    std::string _szError;
    std::string _szAborted;
};

} // namespace levelplayer
