// The GIF decoder: header, colour tables and block walk up to the first image, then the LZW
// code stream. A broken stream keeps what was decoded so far.

#include "KImageHandlerGif.h"

#include "KImage.h"
#include "KImagePixel.h"
#include "KQRN.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Decodes the first image of a GIF file into an opaque picture; later images are never looked at.
// decode reads the header and colour tables, finds the frame, allocates the canvas and starts
// decodeImage. There readLzwCode gathers bits from readSubBlockByte, decodeLzwString unrolls each
// code, and the resulting indices are painted through the colour table. They share one
// KGifLzwState per call, whose _bError flag carries read failures up to the main loop.
const char *const g_szGifExtensions[] = {"gif", nullptr};
constexpr int32_t kStackSize = 4096;
// As many entries as 12-bit codes can address; the code width stops growing at 12.
constexpr int32_t kTableSize = 4096;

/** Reads a colour table of 2^(bits+1) entries over the first entries; false when it does not fit. */
bool readColourTable(const KImageBytes &in, uint64_t &nPos, uint8_t nFlags, uint32_t *lpTable) {
    // The three low bits give the size: 0 means 2 entries and 7 means 256, so a table of 256 is
    // never overrun.
    uint32_t nEntries = 2u << (nFlags & 7);
    if (!in.has(nPos, nEntries * 3ull))
        return false;
    for (uint32_t i = 0; i < nEntries; i++)
        lpTable[i] = kImagePixel(in.u8(nPos + 3 * i), in.u8(nPos + 3 * i + 1), in.u8(nPos + 3 * i + 2), 255);
    nPos += nEntries * 3ull;
    return true;
}

/** Skips extension blocks up to the first image descriptor; false at the trailer, at any other
 *  byte or at the end of the data. */
bool findImageDescriptor(const KImageBytes &in, uint64_t &nPos) {
    while (in.has(nPos, 1)) {
        uint8_t nIntroducer = in.u8(nPos);
        // nPos stays on the comma, because decode counts the frame's fields from there.
        if (nIntroducer == ',')
            return true;
        if (nIntroducer != '!' || !in.has(nPos, 2))
            return false;
        // Passes over the introducer and the label, then over sub-blocks until one has length
        // zero. The content is ignored, including any transparent colour.
        nPos += 2;
        for (;;) {
            if (!in.has(nPos, 1))
                return false;
            uint8_t nLen = in.u8(nPos++);
            if (nLen == 0)
                break;
            if (!in.has(nPos, nLen))
                return false;
            nPos += nLen;
        }
    }
    return false;
}

/** Rows of the frame in stored order: 0, 8, 16, ..., 4, 12, ..., 2, 6, ..., 1, 3, ... when interlaced. */
std::vector<int64_t> buildRowMap(int64_t nHeight, bool bInterlaced) {
    std::vector<int64_t> rows;
    rows.reserve(static_cast<size_t>(nHeight));
    if (!bInterlaced) {
        for (int64_t r = 0; r < nHeight; r++)
            rows.push_back(r);
        return rows;
    }
    static constexpr int64_t kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    // Ten rows give 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9. Each row comes once, so the map
    // has exactly nHeight entries.
    for (int nPass = 0; nPass < 4; nPass++)
        for (int64_t r = kStart[nPass]; r < nHeight; r += kStep[nPass])
            rows.push_back(r);
    return rows;
}

} // namespace

const char *const *KImageHandlerGif::getExtensions() const {
    return g_szGifExtensions;
}

bool KImageHandlerGif::encode(unsigned char *&, uint32_t &, KImage *, int32_t) const {
    KQRN::logMessage("GIF: encoding isn't supported");
    return false;
}

bool KImageHandlerGif::decode(const unsigned char *lpData, uint32_t nSize, KImage *lpImage) const {
    if (!lpData || !lpImage || nSize <= 12 || memcmp(lpData, "GIF", 3) != 0)
        return false;
    KImageBytes in(lpData, nSize);

    // The grey ramp serves files without a colour table and fills the entries a short table
    // leaves.
    uint32_t table[256];
    for (uint32_t i = 0; i < 256; i++)
        table[i] = kImagePixel(static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 255);

    // The size test above guarantees the 13 bytes of signature and screen descriptor, so fixed
    // offsets up to 12 need no check.
    uint64_t nPos = 13;
    uint8_t nScreenFlags = in.u8(10);
    if ((nScreenFlags & 0x80) && !readColourTable(in, nPos, nScreenFlags, table))
        return false;
    if (!findImageDescriptor(in, nPos) || !in.has(nPos, 10))
        return false;

    KGifFrame frame = {};
    frame.nLeft = in.u16(nPos + 1);
    frame.nTop = in.u16(nPos + 3);
    frame.nWidth = in.u16(nPos + 5);
    frame.nHeight = in.u16(nPos + 7);
    uint8_t nFrameFlags = in.u8(nPos + 9);
    frame.bInterlaced = (nFrameFlags & 0x40) != 0;
    frame.lpTable = table;
    nPos += 10;
    // The frame's table is written over the same array; entries past its end keep their earlier
    // colours.
    if ((nFrameFlags & 0x80) && !readColourTable(in, nPos, nFrameFlags, table))
        return false;

    // The canvas grows to hold the whole frame: a screen 100 wide with a frame 20 wide at 90 gives
    // 110. This is why decodeImage can paint without clipping.
    int64_t nWidth = std::max<int64_t>(in.u16(6), frame.nLeft + frame.nWidth);
    int64_t nHeight = std::max<int64_t>(in.u16(8), frame.nTop + frame.nHeight);
    if (!KImage::checkImageSize(nWidth, nHeight, "GIF"))
        return false;
    uint32_t *lpPixels = new (std::nothrow) uint32_t[static_cast<size_t>(nWidth * nHeight)];
    if (!lpPixels) {
        KQRN::logMessage("GIF: out of memory");
        return false;
    }
    // Covers the pixels outside the frame and those a broken stream never reaches, so none is left
    // uninitialised.
    std::fill(lpPixels, lpPixels + nWidth * nHeight, table[in.u8(11)]);
    frame.lpCanvas = lpPixels;
    frame.nCanvasWidth = nWidth;

    std::unique_ptr<KGifLzwState> state(new (std::nothrow) KGifLzwState());
    if (!state) {
        delete[] lpPixels;
        KQRN::logMessage("GIF: out of memory");
        return false;
    }
    // Points at the code size byte, which decodeImage takes before any sub-block.
    state->_lpData = lpData + nPos;
    state->_lpDataEnd = lpData + nSize;
    // False means an unsupported code size; a stream that ends early or turns invalid still yields
    // a picture.
    if (!decodeImage(*state, frame)) {
        delete[] lpPixels;
        return false;
    }
    lpImage->setPixels(static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight), false, lpPixels, false);
    return true;
}

uint8_t KImageHandlerGif::readSubBlockByte(KGifLzwState &state) {
    if (state._nBlockLeft == 0) {
        // A zero length is the terminator of the image data, never a block of 256 bytes.
        if (state._lpData >= state._lpDataEnd || *state._lpData == 0) {
            // The terminator is not consumed, so a further read fails in the same way.
            state._bError = true;
            return 0;
        }
        state._nBlockLeft = *state._lpData++;
    }
    // A length byte can promise more than the file holds, so the end is checked for every byte.
    if (state._lpData >= state._lpDataEnd) {
        state._bError = true;
        return 0;
    }
    state._nBlockLeft--;
    return *state._lpData++;
}

int32_t KImageHandlerGif::readLzwCode(KGifLzwState &state) {
    // Bits are taken lowest first: with 9-bit codes and an empty buffer, two bytes give 16 bits
    // and the code leaves 7. At most 11 bits are waiting when a byte is added, so the 32-bit value
    // has room.
    while (state._nBitCount < state._nCodeSize) {
        uint8_t nByte = readSubBlockByte(state);
        // 0 is also a valid code, so the caller has to look at _bError to tell a failure.
        if (state._bError)
            return 0;
        state._nBitBuffer |= static_cast<uint32_t>(nByte) << state._nBitCount;
        state._nBitCount += 8;
    }
    int32_t nCode = static_cast<int32_t>(state._nBitBuffer & static_cast<uint32_t>(state._nCodeMask));
    state._nBitBuffer >>= state._nCodeSize;
    state._nBitCount -= state._nCodeSize;
    return nCode;
}

// Follows the prefixes from a string's last index back to its first, so the string lies reversed
// on the stack and the result is the position of its first index. nStart keeps entries the caller
// has placed below. When the stack is full it sets _bError and returns -1.
int32_t KImageHandlerGif::decodeLzwString(KGifLzwState &state, uint8_t *lpStack, int32_t nStart, int32_t nCode) {
    int32_t nPos = nStart;
    // Codes below the clear code are plain colour indices and end the chain.
    while (nCode >= state._nClearCode) {
        if (nPos >= kStackSize) {
            KQRN::logMessage("GIF: stack overflow");
            state._bError = true;
            return -1;
        }
        lpStack[nPos++] = state._nSuffix[nCode];
        nCode = static_cast<int32_t>(state._nPrefix[nCode]);
    }
    if (nPos >= kStackSize) {
        KQRN::logMessage("GIF: stack overflow");
        state._bError = true;
        return -1;
    }
    lpStack[nPos] = static_cast<uint8_t>(nCode);
    return nPos;
}

bool KImageHandlerGif::decodeImage(KGifLzwState &state, const KGifFrame &frame) {
    if (state._lpData >= state._lpDataEnd) {
        KQRN::logMessage("GIF: image data ends early");
        return true;
    }
    int32_t nMinCodeSize = *state._lpData++;
    // The upper limit is 11 because codes start one bit wider than this and stop at 12 bits.
    if (nMinCodeSize < 1 || nMinCodeSize > 11) {
        KQRN::logMessage("GIF: unsupported LZW code size of %d", nMinCodeSize);
        return false;
    }
    state._nClearCode = 1 << nMinCodeSize;
    state._nInitCodeSize = nMinCodeSize + 1;
    state._nCodeSize = state._nInitCodeSize;
    state._nCodeMask = (1 << state._nCodeSize) - 1;
    // The first code, normally a clear code, is dropped: the decoder starts in the state a clear
    // code would set.
    readLzwCode(state);

    std::vector<int64_t> rows = buildRowMap(frame.nHeight, frame.bInterlaced);
    std::vector<uint8_t> stack(kStackSize);
    int32_t nEndCode = state._nClearCode + 1, nNextFree = state._nClearCode + 2;
    int32_t nPrevCode = 0;
    uint8_t nPrevFirst = 0;
    bool bRoot = true;
    int64_t x = 0, nRow = 0;

    auto output = [&](uint8_t nIndex) {
        // The last string can hold more pixels than the frame has left; the surplus is dropped.
        if (nRow >= frame.nHeight)
            return;
        frame.lpCanvas[(frame.nTop + rows[static_cast<size_t>(nRow)]) * frame.nCanvasWidth + frame.nLeft + x] =
            frame.lpTable[nIndex];
        if (++x == frame.nWidth) {
            x = 0;
            nRow++;
        }
    };

    // With a width of 0 the test after ++x would never match and no row would end, so the loop is
    // not entered.
    while (frame.nWidth > 0 && nRow < frame.nHeight) {
        int32_t nCode = readLzwCode(state);
        if (state._bError) {
            KQRN::logMessage("GIF: image data ends early");
            break;
        }
        if (nCode == nEndCode)
            break;
        if (nCode == state._nClearCode) {
            state._nCodeSize = state._nInitCodeSize;
            state._nCodeMask = (1 << state._nCodeSize) - 1;
            // Old entries are not wiped; lowering nNextFree retires them and lets new ones
            // overwrite them.
            nNextFree = state._nClearCode + 2;
            bRoot = true;
            continue;
        }
        // The first code after a clear has no predecessor, so it is painted directly and adds no
        // table entry.
        if (bRoot) {
            nPrevFirst = static_cast<uint8_t>(nCode & 0xff);
            output(nPrevFirst);
            nPrevCode = nCode;
            bRoot = false;
            continue;
        }

        int32_t nTop;
        if (nCode < nNextFree) {
            nTop = decodeLzwString(state, stack.data(), 0, nCode);
        } else if (nCode == nNextFree) {
            // The code names the entry about to be added: the previous string followed by its own
            // first index. If the previous code was 1 and nNextFree is 6, code 6 puts 1 at the
            // bottom and 1 above it, and paints 1, 1.
            stack[0] = nPrevFirst;
            nTop = decodeLzwString(state, stack.data(), 1, nPrevCode);
        } else {
            KQRN::logMessage("GIF: invalid LZW code");
            state._bError = true;
            break;
        }
        if (nTop < 0)
            break;
        // Walking down from the top undoes the reversal, so pixels come out in picture order.
        for (int32_t i = nTop; i >= 0; i--)
            output(stack[static_cast<size_t>(i)]);

        nPrevFirst = stack[static_cast<size_t>(nTop)];
        // A full table stays as it is until a clear code, and codes remain 12 bits wide.
        if (nNextFree < kTableSize) {
            state._nPrefix[nNextFree] = static_cast<uint32_t>(nPrevCode);
            state._nSuffix[nNextFree] = nPrevFirst;
            nNextFree++;
            // The width grows once the next free code no longer fits: with 3-bit codes and mask 7,
            // filling entry 7 makes nNextFree 8, so the next code is read with 4 bits.
            if (nNextFree > state._nCodeMask && state._nCodeSize < 12) {
                state._nCodeSize++;
                state._nCodeMask = (1 << state._nCodeSize) - 1;
            }
        }
        nPrevCode = nCode;
    }
    return true;
}
