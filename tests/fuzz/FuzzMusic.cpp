// Fuzz target of the music player's decoders, one per program (ORV_FUZZ_MUSIC_DECODER: the
// decoder class): the input opened as a music file, its tags read, decoded to its end (at most a
// few seconds' worth), rewound and decoded a little again, as the player streams a song.

#include "FuzzSupport.h"
#include "KMp3Decoder.h"
#include "KOggDecoder.h"

#include <string>
#include <vector>

namespace {

/** A song is streamed in pieces of this many frames. */
constexpr int32_t kPieceFrames = 4096;
/** Enough to reach every part of a small file; a long one says nothing more. */
constexpr int kMaxPieces = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    std::string szPath = orvfuzz::writeScratch("input.music", lpData, nSize);
    ORV_FUZZ_MUSIC_DECODER decoder;
    if (!decoder.open(szPath.c_str()))
        return 0;
    std::string szTitle, szArtist, szAlbum;
    decoder.getTags(szTitle, szArtist, szAlbum);
    std::vector<int16_t> piece(static_cast<size_t>(kPieceFrames) * decoder.getChannels());
    for (int i = 0; i < kMaxPieces && decoder.read(piece.data(), kPieceFrames) > 0; i++)
        orvfuzz::touch(piece.data(), piece.size() * sizeof(int16_t));
    if (decoder.rewind())
        decoder.read(piece.data(), kPieceFrames);
    decoder.close();
    return 0;
}
