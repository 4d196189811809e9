#pragma once
// The desktop's player of the player's own songs: one song file at a time on the engine's music
// player, installed behind KSysiPhone's song calls by the audio session for the program's run.

#include "KAudioPlayer.h"
#include "KSongPlayerBackend.h"

class KSongPlayer : public KSongPlayerBackend {
public:
    /** The program's one song player. */
    static KSongPlayer &getDefault();

    bool isAvailable() override;
    bool open(const char *lpszPath) override;
    bool play() override;
    void pause() override;
    void stop() override;
    bool hasEnded() override;
    void setVolume(float fVolume) override;
    float getVolume() override;
    KSongTags getTags() override;

private:
    KAudioPlayer _player;
};
