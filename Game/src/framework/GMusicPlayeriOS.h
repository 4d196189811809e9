#pragma once
// The game's one background music track on the platform's audio player: replaced by each new
// track, released when stopped.

#include <cstdint>

class KAudioPlayer;

class GMusicPlayeriOS {
public:
    /** Replaces the player with one for the file and plays it; a file that cannot be opened
     *  leaves no player and returns false. Volume 0 to 100. */
    static bool playBackgroundMusic(const char *lpszPath, int32_t nVolume, bool bLoop);
    static void stopBackgroundMusic();
    static void setBackgroundMusicVolume(int32_t nVolume);
    /** True while a player exists. */
    static bool hasPlayer();
    /** The player's volume, 0 to 1; 0 without a player. */
    static float getVolume();

private:
    inline static KAudioPlayer *_lpPlayer = nullptr;
};
