// The choice of a music file's decoder by its first bytes.

#include "KMusicDecoder.h"

#include "KMp3Decoder.h"
#include "KOggDecoder.h"

#include <cstdio>
#include <cstring>

// Compares the first four bytes with the Ogg signature; a null path or an unreadable or shorter
// file leaves them zero and gets the MP3 decoder, so the result is never null.
std::unique_ptr<KMusicDecoder> KMusicDecoder::forFile(const char *lpszPath) {
    char szMagic[4] = {};
    if (lpszPath) {
        if (FILE *lpFile = fopen(lpszPath, "rb")) {
            if (fread(szMagic, 1, sizeof(szMagic), lpFile) != sizeof(szMagic))
                memset(szMagic, 0, sizeof(szMagic));
            fclose(lpFile);
        }
    }
    if (memcmp(szMagic, "OggS", sizeof(szMagic)) == 0)
        return std::make_unique<KOggDecoder>();
    return std::make_unique<KMp3Decoder>();
}
