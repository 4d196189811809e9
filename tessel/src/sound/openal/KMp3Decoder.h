#pragma once
// An MP3 file decoded piece by piece with libmpg123 into 16-bit interleaved samples, for the
// music player's stream. Gapless decoding drops the encoder's delay and padding, so a track
// that is rewound at its end continues without a gap.

#include "KMusicDecoder.h"

#include <cstdint>

struct mpg123_handle_struct;

class KMp3Decoder : public KMusicDecoder {
public:
    KMp3Decoder() = default;
    ~KMp3Decoder() override;
    KMp3Decoder(const KMp3Decoder &) = delete;
    KMp3Decoder &operator=(const KMp3Decoder &) = delete;

    /** Opens a file and reads its format; false with a log line when it is no MP3 we can play. */
    bool open(const char *lpszPath) override;
    void close() override;
    bool isOpen() const override { return _lpHandle != nullptr; }
    int32_t getChannels() const override { return _nChannels; }
    int32_t getFrequency() const override { return _nFrequency; }
    int32_t read(int16_t *lpDest, int32_t nFrames) override;
    bool rewind() override;
    /** The ID3 tags (version 2 before version 1). */
    void getTags(std::string &szTitle, std::string &szArtist, std::string &szAlbum) override;

private:
    mpg123_handle_struct *_lpHandle = nullptr;
    int32_t _nChannels = 0;
    int32_t _nFrequency = 0;
    bool _bEnded = false;
};
