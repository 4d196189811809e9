#pragma once
// Loading one resource by id without ending the game on failure, so that the loading screen's
// worker thread can report a missing file to the main thread, which alone shows the error box.

#include <cstdint>

namespace GLoader {

/** Why a resource could not be loaded: the message id of the error box and its file name. */
struct Failure {
    uint32_t nMessageId = 0;
    char szName[256] = {};
    bool isSet() const { return nMessageId != 0; }
};

/** Loads one picture or sound as GGame::load does; false with the failure filled in when the
 *  game cannot go on (the slot is then left empty). Any thread. */
bool loadResource(int32_t nId, bool bPreload, Failure &failure);

/** The second stage of a picture decoded in preload mode: makes its textures and turns texture
 *  quality on. Only pictures marked for the start are finished. Main thread. */
void finishPicture(int32_t nId);

/** Ends the game with the failure's error box. Main thread. */
[[noreturn]] void abortWith(const Failure &failure);

/** The failure recorded by the last worker thread, cleared by taking it. Read it only after the
 *  worker completed. */
Failure takeWorkerFailure();

/** When a picture's table name ends in ".jpg" or ".tga", the same path ending in ".j2k";
 *  false otherwise. */
bool makeRetryPath(const char *lpszPath, char *lpszRetry, uint32_t nRetrySize);

} // namespace GLoader
