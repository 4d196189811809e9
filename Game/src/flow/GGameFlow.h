#pragma once
// The steps of GGame::play, one role a file: the data, the texts, the start pictures and the
// fonts, the objects that play (level and minigame), the game itself and the shutdown.

#include "GFontSet.h"

#include <cstdint>

struct GOptions;
struct KEvent;
class GText;

namespace GFlow {

/** Mounts "data_ipad.gpk" from the bundle. When it is missing or refused, the bundle's data/
 *  folder is read instead, with a log line; without that folder either, the error box ends
 *  the game (1000 for a missing archive, 1001 for a refused one). */
void mountGameData();

/** The language's texts and the channel; a message with a name but no text shows its name, so
 *  that no caller ever gets a null text. */
void loadTexts(const char *lpszLanguage);
/** The options name the language whose texts were loaded: a language whose file gave way to
 *  English is English for the fonts, the start pictures and every layout rule too. */
void followLoadedLanguage(GOptions &options);

/** Marks the language's font pages for the start, then loads and finishes pictures 0 to 11 that
 *  are marked for the start. */
void loadStartPictures(const char *lpszLanguage);

/** The four fonts of the language (GFontSet.h). */
using GFontSet::GFontKind;
using GFontSet::kFontSmall;
using GFontSet::kFontBig;
using GFontSet::kFontSmallNews;
using GFontSet::kFontBigNews;
using GFontSet::makeFont;
using GFontSet::deleteFont;

/** Installs the game's handler of focus, music-player, game-service and device events on the
 *  widget tree's event callback; null uninstalls it. */
void installEventHandler(bool bInstall);

/** After the loading screen: the random seed, the level and minigame objects, the game-service
 *  sign-in and the game itself, until it ends or the window quits. */
void runGame();

// The level object and the minigame object (GPlayObjects.cpp): everything of the game object
// that reaches into them goes through these.
void createPlayObjects();
void deletePlayObjects();
/** A touch or accelerometer event for the level, once it exists. */
void passDeviceEvent(KEvent *lpEvent);
/** The pause request of the level and the minigame, once they exist (a focus loss). */
void requestPlayPause();
/** Esc for the level and the minigame, once they exist: it pauses play or continues from the
 *  pause menu. */
void passEscape();
/** The game service delivered nCount achievements (bDescriptions false) or descriptions. */
void passAchievements(bool bDescriptions, int32_t nCount);

/** Releases everything the start-up made; writes "options.ini" when bWriteOptions (a game
 *  that ran, not a quit during its start-up). */
void shutdown(bool bWriteOptions);

} // namespace GFlow
