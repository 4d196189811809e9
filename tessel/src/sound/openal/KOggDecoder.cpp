// Ogg Vorbis decoding for the music player. The output is 16-bit signed little-endian samples
// in the stream's own rate and channel count (mono or stereo); a chained stream that changes
// its format ends there.

#include "KOggDecoder.h"

#include "KQRN.h"

#include <vorbis/vorbisfile.h>

namespace {

/** The first value of a comment field, "" when there is none. */
std::string comment(vorbis_comment *lpComment, const char *lpszField) {
    if (!lpComment)
        return "";
    const char *lpszValue = vorbis_comment_query(lpComment, lpszField, 0);
    return lpszValue ? lpszValue : "";
}

} // namespace

// OggVorbis_File is only forward-declared in the header, so the constructor and destructor stand
// here, where its full type is known and the unique_ptr can create and delete it.
KOggDecoder::KOggDecoder() : _lpFile(std::make_unique<OggVorbis_File>()) {}

KOggDecoder::~KOggDecoder() { close(); }

bool KOggDecoder::open(const char *lpszPath) {
    close();
    if (!lpszPath || ov_fopen(lpszPath, _lpFile.get()) != 0) {
        KQRN::logMessage("Sound: cannot play '%s' as Ogg Vorbis", lpszPath ? lpszPath : "(null)");
        return false;
    }
    // Set before the format check, so that close() in the rejection below really releases the
    // opened file.
    _bOpen = true;
    const vorbis_info *lpInfo = ov_info(_lpFile.get(), -1);
    if (!lpInfo || (lpInfo->channels != 1 && lpInfo->channels != 2) || lpInfo->rate <= 0) {
        KQRN::logMessage("Sound: cannot play '%s': not mono or stereo", lpszPath);
        close();
        return false;
    }
    _nChannels = lpInfo->channels;
    _nFrequency = static_cast<int32_t>(lpInfo->rate);
    _nSection = 0;
    return true;
}

void KOggDecoder::close() {
    // ov_clear runs only after a successful open, which also makes a second close() harmless.
    if (_bOpen)
        ov_clear(_lpFile.get());
    _bOpen = false;
    _nChannels = 0;
    _nFrequency = 0;
}

// Returns whole frames, fewer than asked only at the end, on an error or at a format change. For
// 1024 stereo frames nFrameBytes is 4 and nWanted 4096; 2048 bytes filled would return 512.
int32_t KOggDecoder::read(int16_t *lpDest, int32_t nFrames) {
    if (!_bOpen || nFrames <= 0)
        return 0;
    const int nFrameBytes = _nChannels * static_cast<int>(sizeof(int16_t));
    const int nWanted = nFrames * nFrameBytes;
    int nFilled = 0;
    char *lpOut = reinterpret_cast<char *>(lpDest);
    while (nFilled < nWanted) {
        int nSection = 0;
        // The 0, 2, 1 ask for little-endian, 16-bit, signed output. One call may give far less
        // than requested, hence the loop.
        const long nRead = ov_read(_lpFile.get(), lpOut + nFilled, nWanted - nFilled, 0, 2, 1, &nSection);
        if (nRead == OV_HOLE)
            continue; // a gap in the data: decoding goes on after it
        if (nRead <= 0) {
            if (nRead < 0)
                KQRN::logMessage("Sound: Ogg Vorbis decoding stopped (%ld)", nRead);
            break;
        }
        // The bytes just decoded are not yet counted in nFilled, so breaking out here keeps
        // samples of a foreign format out of the returned frames.
        if (nSection != _nSection) {
            const vorbis_info *lpInfo = ov_info(_lpFile.get(), nSection);
            if (!lpInfo || lpInfo->channels != _nChannels || lpInfo->rate != _nFrequency) {
                KQRN::logMessage("Sound: Ogg Vorbis stream changes its format; the rest is skipped");
                break;
            }
            _nSection = nSection;
        }
        nFilled += static_cast<int>(nRead);
    }
    return nFilled / nFrameBytes;
}

bool KOggDecoder::rewind() {
    // The seek goes to the first sample of the whole chain, so the section expected by read() must
    // go back to 0 as well.
    if (!_bOpen || ov_pcm_seek(_lpFile.get(), 0) != 0) {
        KQRN::logMessage("Sound: cannot rewind the Ogg Vorbis stream");
        return false;
    }
    _nSection = 0;
    return true;
}

void KOggDecoder::getTags(std::string &szTitle, std::string &szArtist, std::string &szAlbum) {
    // A closed decoder hands a null comment block on, which turns all three tags into empty
    // strings.
    vorbis_comment *lpComment = _bOpen ? ov_comment(_lpFile.get(), -1) : nullptr;
    szTitle = comment(lpComment, "TITLE");
    szArtist = comment(lpComment, "ARTIST");
    szAlbum = comment(lpComment, "ALBUM");
}
