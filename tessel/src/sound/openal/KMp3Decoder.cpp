// MP3 decoding for the music player. The output is pinned to 16-bit signed samples in the
// file's own rate and channel count; a stream that later changes its format ends there.

#include "KMp3Decoder.h"

#include "KQRN.h"

#include <mpg123.h>

#include <cstring>
#include <mutex>

namespace {

// One libmpg123 handle carries a file from open to close, and a non-null handle is what makes the
// decoder count as open. open settles the rate and channel count, and read compares any format
// reported later with them. When read meets the end, a changed format or an error, it sets _bEnded
// and gives 0 from then on, until rewind or another open clears it. getTags merges both ID3
// versions through the two text helpers.
std::once_flag g_initOnce;

/** An ID3v2 text field (mpg123 gives it as UTF-8), "" when there is none. */
std::string textOf(const mpg123_string *lpText) {
    if (!lpText || !lpText->p || lpText->fill == 0)
        return "";
    // Stops at the first zero byte but never goes beyond fill, so a terminator counted in fill is
    // left out.
    return std::string(lpText->p, strnlen(lpText->p, lpText->fill));
}

/** An ID3v1 field: ISO-8859-1 bytes padded with zeros or spaces, as UTF-8. */
std::string latin1Of(const char *lpField, size_t nSize) {
    std::string szText;
    // A full field has no terminating zero, so the size has to bound the loop.
    for (size_t i = 0; i < nSize && lpField[i]; i++) {
        const auto c = static_cast<unsigned char>(lpField[i]);
        if (c < 0x80) {
            szText += static_cast<char>(c);
        } else {
            // Two UTF-8 bytes for one Latin-1 byte: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 =
            // 0xA9.
            szText += static_cast<char>(0xC0 | (c >> 6));
            szText += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    const size_t nEnd = szText.find_last_not_of(' ');
    return nEnd == std::string::npos ? "" : szText.substr(0, nEnd + 1);
}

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
    // Clears the library's default formats; the loop then allows 16-bit signed output alone, at
    // each supported rate. read relies on this when it counts a sample as two bytes.
    mpg123_format_none(lpHandle);
    const long *lpRates = nullptr;
    size_t nRates = 0;
    mpg123_rates(&lpRates, &nRates);
    for (size_t i = 0; i < nRates; i++)
        mpg123_format(lpHandle, lpRates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    long nRate = 0;
    int nChannels = 0;
    int nEncoding = 0;
    // Asking for the format makes the library look for a first frame, so a file without MP3 data
    // fails here and not during playback. The members are set only after success, so a failed open
    // leaves the decoder closed.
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
        // Counted before the result is examined, because the call that reports the end can also
        // deliver the last samples.
        nFilled += nDone;
        if (nResult == MPG123_OK)
            continue;
        if (nResult == MPG123_NEW_FORMAT) {
            long nRate = 0;
            int nChannels = 0;
            int nEncoding = 0;
            mpg123_getformat(_lpHandle, &nRate, &nChannels, &nEncoding);
            // A format report with unchanged values is no reason to stop.
            if (nRate == _nFrequency && nChannels == _nChannels)
                continue;
            KQRN::logMessage("Sound: MP3 stream changes its format; the rest is skipped");
        } else if (nResult != MPG123_DONE) {
            KQRN::logMessage("Sound: MP3 decoding stopped (%s)", mpg123_strerror(_lpHandle));
        }
        _bEnded = true;
        break;
    }
    // Bytes to frames: 16384 bytes of stereo are 4096 frames. Samples decoded before an error or
    // the end are still returned.
    return static_cast<int32_t>(nFilled / nFrameBytes);
}

bool KMp3Decoder::rewind() {
    if (!_lpHandle)
        return false;
    if (mpg123_seek(_lpHandle, 0, SEEK_SET) < 0) {
        KQRN::logMessage("Sound: cannot rewind the MP3 stream (%s)", mpg123_strerror(_lpHandle));
        return false;
    }
    // Cleared only after a successful seek; a stream that had ended and cannot seek stays ended.
    _bEnded = false;
    return true;
}

void KMp3Decoder::getTags(std::string &szTitle, std::string &szArtist, std::string &szAlbum) {
    szTitle.clear();
    szArtist.clear();
    szAlbum.clear();
    mpg123_id3v1 *lpV1 = nullptr;
    mpg123_id3v2 *lpV2 = nullptr;
    if (!_lpHandle || mpg123_id3(_lpHandle, &lpV1, &lpV2) != MPG123_OK)
        return;
    if (lpV2) {
        szTitle = textOf(lpV2->title);
        szArtist = textOf(lpV2->artist);
        szAlbum = textOf(lpV2->album);
    }
    if (lpV1) {
        // Version 1 fills the gaps field by field: a version 2 tag with a title but no album keeps
        // its title and takes the album from here.
        if (szTitle.empty())
            szTitle = latin1Of(lpV1->title, sizeof(lpV1->title));
        if (szArtist.empty())
            szArtist = latin1Of(lpV1->artist, sizeof(lpV1->artist));
        if (szAlbum.empty())
            szAlbum = latin1Of(lpV1->album, sizeof(lpV1->album));
    }
}
