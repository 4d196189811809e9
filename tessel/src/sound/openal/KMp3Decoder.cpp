// MP3 decoding for the music player. The output is pinned to 16-bit signed samples in the
// file's own rate and channel count; a stream that later changes its format ends there.

#include "KMp3Decoder.h"

#include "KQRN.h"

#include <mpg123.h>

#include <mutex>

namespace {

std::once_flag g_initOnce;

} // namespace

KMp3Decoder::~KMp3Decoder() {
    close();
}

bool KMp3Decoder::open(const char *lpszPath) {
    close();
    std::call_once(g_initOnce, [] { mpg123_init(); });
    int nError = MPG123_OK;
    mpg123_handle *lpHandle = mpg123_new(nullptr, &nError);
    if (!lpHandle) {
        KQRN::logMessage("Sound: cannot create an MP3 decoder (%s)", mpg123_plain_strerror(nError));
        return false;
    }
    mpg123_param(lpHandle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
    mpg123_format_none(lpHandle);
    const long *lpRates = nullptr;
    size_t nRates = 0;
    mpg123_rates(&lpRates, &nRates);
    for (size_t i = 0; i < nRates; i++)
        mpg123_format(lpHandle, lpRates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    long nRate = 0;
    int nChannels = 0;
    int nEncoding = 0;
    if (!lpszPath || mpg123_open(lpHandle, lpszPath) != MPG123_OK ||
        mpg123_getformat(lpHandle, &nRate, &nChannels, &nEncoding) != MPG123_OK || nRate <= 0 ||
        (nChannels != 1 && nChannels != 2)) {
        KQRN::logMessage("Sound: cannot play '%s' as MP3", lpszPath ? lpszPath : "(null)");
        mpg123_delete(lpHandle);
        return false;
    }
    _lpHandle = lpHandle;
    _nChannels = nChannels;
    _nFrequency = static_cast<int32_t>(nRate);
    _bEnded = false;
    return true;
}

void KMp3Decoder::close() {
    if (_lpHandle) {
        mpg123_close(_lpHandle);
        mpg123_delete(_lpHandle);
    }
    _lpHandle = nullptr;
    _nChannels = 0;
    _nFrequency = 0;
}

int32_t KMp3Decoder::read(int16_t *lpDest, int32_t nFrames) {
    if (!_lpHandle || _bEnded || nFrames <= 0)
        return 0;
    size_t nFrameBytes = static_cast<size_t>(_nChannels) * sizeof(int16_t);
    size_t nWanted = static_cast<size_t>(nFrames) * nFrameBytes;
    size_t nFilled = 0;
    unsigned char *lpOut = reinterpret_cast<unsigned char *>(lpDest);
    while (nFilled < nWanted) {
        size_t nDone = 0;
        int nResult = mpg123_read(_lpHandle, lpOut + nFilled, nWanted - nFilled, &nDone);
        nFilled += nDone;
        if (nResult == MPG123_OK)
            continue;
        if (nResult == MPG123_NEW_FORMAT) {
            long nRate = 0;
            int nChannels = 0;
            int nEncoding = 0;
            mpg123_getformat(_lpHandle, &nRate, &nChannels, &nEncoding);
            if (nRate == _nFrequency && nChannels == _nChannels)
                continue;
            KQRN::logMessage("Sound: MP3 stream changes its format; the rest is skipped");
        } else if (nResult != MPG123_DONE) {
            KQRN::logMessage("Sound: MP3 decoding stopped (%s)", mpg123_strerror(_lpHandle));
        }
        _bEnded = true;
        break;
    }
    return static_cast<int32_t>(nFilled / nFrameBytes);
}

bool KMp3Decoder::rewind() {
    if (!_lpHandle)
        return false;
    if (mpg123_seek(_lpHandle, 0, SEEK_SET) < 0) {
        KQRN::logMessage("Sound: cannot rewind the MP3 stream (%s)", mpg123_strerror(_lpHandle));
        return false;
    }
    _bEnded = false;
    return true;
}
