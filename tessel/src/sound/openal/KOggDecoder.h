#pragma once
// An Ogg Vorbis file decoded piece by piece with vorbisfile into 16-bit interleaved samples, for
// the music player's stream (the player's own songs may be Ogg files).

#include "KMusicDecoder.h"

#include <memory>

struct OggVorbis_File;

class KOggDecoder : public KMusicDecoder {
public:
    KOggDecoder();
    ~KOggDecoder() override;
    KOggDecoder(const KOggDecoder &) = delete;
    KOggDecoder &operator=(const KOggDecoder &) = delete;

    bool open(const char *lpszPath) override;
    void close() override;
    bool isOpen() const override { return _bOpen; }
    int32_t getChannels() const override { return _nChannels; }
    int32_t getFrequency() const override { return _nFrequency; }
    int32_t read(int16_t *lpDest, int32_t nFrames) override;
    bool rewind() override;
    void getTags(std::string &szTitle, std::string &szArtist, std::string &szAlbum) override;

private:
    std::unique_ptr<OggVorbis_File> _lpFile;
    bool _bOpen = false;
    int32_t _nChannels = 0;
    int32_t _nFrequency = 0;
    /** The logical stream being read; a stream with another format ends the song. */
    int _nSection = 0;
};
