// CgBI rewriting: walk the chunks, drop "CgBI", inflate the joined IDAT data with a raw window,
// deflate it again with a zlib header and write new IDAT chunks with their CRCs.

#include "KPngCgBI.h"

#include "KImage.h"
#include "KQRN.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace {

// Rebuilds a CgBI PNG in memory as one with ordinary zlib image data. The chunk list is made first
// and steers the rest: it locates the CgBI chunk, the header and the image data, and is walked
// again to assemble the output. Checks run before the costly work, so CRCs and picture size are
// settled before anything is inflated. The header's dimensions then cap the inflated size, and the
// result is deflated and put where the first IDAT stood. Pixel bytes and row filters pass through
// unchanged.
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kIdatChunkSize = 1u << 20;

uint32_t readBe32(const unsigned char *p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

void appendBe32(std::vector<unsigned char> &out, uint32_t nValue) {
    for (int nShift = 24; nShift >= 0; nShift -= 8)
        out.push_back(static_cast<unsigned char>(nValue >> nShift));
}

/** One chunk of the file; its data lies at nOffset + 8. */
struct KPngChunk {
    uint32_t nOffset;
    uint32_t nLength;
    char szType[5];

    bool is(const char *lpszType) const { return memcmp(szType, lpszType, 4) == 0; }
    // The 12 bytes are the length, type and CRC fields, 4 each. The sum fits 32 bits because
    // listChunks keeps only chunks that end within the file.
    uint32_t end() const { return nOffset + 12 + nLength; }
};

/** The chunks of a well-formed file, up to and with IEND; false at the first that does not fit. */
bool listChunks(const unsigned char *lpData, uint32_t nSize, std::vector<KPngChunk> &chunks) {
    // The position is 64-bit so that adding a hostile or damaged length near 4 GiB cannot wrap
    // past the size check.
    uint64_t nPos = sizeof(kSignature);
    while (nPos + 12 <= nSize) {
        KPngChunk chunk = {static_cast<uint32_t>(nPos), readBe32(lpData + nPos), {}};
        memcpy(chunk.szType, lpData + nPos + 4, 4);
        if (nPos + 12 + static_cast<uint64_t>(chunk.nLength) > nSize)
            return false;
        chunks.push_back(chunk);
        if (chunk.is("IEND"))
            return true;
        nPos = chunk.end();
    }
    // Chunks found before the failure stay in the list, and the caller still searches them.
    return false;
}

bool crcMatches(const unsigned char *lpData, const KPngChunk &chunk) {
    // A PNG CRC covers the type and the data but not the length field, hence the start at offset 4
    // and the 4 extra bytes.
    uLong nCrc = crc32(0L, lpData + chunk.nOffset + 4, chunk.nLength + 4);
    return nCrc == readBe32(lpData + chunk.nOffset + 8 + chunk.nLength);
}

bool damaged(const char *lpszWhy) {
    KQRN::logMessage("PNG: library error: CgBI file: %s", lpszWhy);
    return false;
}

/** Bytes of filtered image data the header promises (all seven passes when interlaced). */
uint64_t expectedDataSize(const unsigned char *lpIhdr) {
    uint64_t nWidth = readBe32(lpIhdr), nHeight = readBe32(lpIhdr + 4);
    uint32_t nDepth = lpIhdr[8], nColourType = lpIhdr[9];
    bool bInterlaced = lpIhdr[12] != 0;
    uint32_t nChannels = nColourType == 2 ? 3 : nColourType == 4 ? 2 : nColourType == 6 ? 4 : 1;
    uint64_t nBits = static_cast<uint64_t>(nChannels) * nDepth;
    auto passSize = [&](uint64_t nCols, uint64_t nRows) {
        // Each row has one filter byte plus its pixels rounded up to whole bytes: 10 pixels of 1
        // bit take 1 + 2 = 3. An empty pass has no rows and so no filter bytes.
        return (nCols && nRows) ? nRows * (1 + (nCols * nBits + 7) / 8) : 0;
    };
    if (!bInterlaced)
        return passSize(nWidth, nHeight);
    static constexpr uint32_t kX0[7] = {0, 4, 0, 2, 0, 1, 0}, kDx[7] = {8, 8, 4, 4, 2, 2, 1};
    static constexpr uint32_t kY0[7] = {0, 0, 4, 0, 2, 0, 1}, kDy[7] = {8, 8, 8, 4, 4, 2, 2};
    uint64_t nTotal = 0;
    // Rounds up the columns and rows a pass covers. The second pass starts at column 4 with step
    // 8, so a width of 5 gives 8 / 8 = 1 column and a width of 4 gives 7 / 8 = 0.
    for (int p = 0; p < 7; p++)
        nTotal += passSize((nWidth + kDx[p] - 1 - kX0[p]) / kDx[p], (nHeight + kDy[p] - 1 - kY0[p]) / kDy[p]);
    return nTotal;
}

/** Inflates the joined IDAT data (raw deflate) into at most nLimit bytes. The output grows as
 *  data comes, so that a small file claiming a large picture allocates little. */
bool inflateRaw(const unsigned char *lpData, const std::vector<KPngChunk> &chunks, uint64_t nLimit,
                std::vector<unsigned char> &raw) {
    z_stream zs = {};
    // Negative window bits tell zlib to expect raw deflate data without header or checksum, with a
    // 32 KiB window.
    if (inflateInit2(&zs, -15) != Z_OK)
        return damaged("zlib could not start");
    raw.clear();
    int nResult = Z_OK;
    for (const KPngChunk &chunk : chunks) {
        if (!chunk.is("IDAT"))
            continue;
        zs.next_in = const_cast<Bytef *>(lpData + chunk.nOffset + 8);
        zs.avail_in = chunk.nLength;
        // One stream runs across the IDAT chunks, so zs and nResult carry over from chunk to
        // chunk. Output past nLimit is not collected.
        while (zs.avail_in > 0 && nResult == Z_OK && raw.size() < nLimit) {
            unsigned char buffer[65536];
            uInt nRoom = static_cast<uInt>(std::min<uint64_t>(sizeof(buffer), nLimit - raw.size()));
            zs.next_out = buffer;
            zs.avail_out = nRoom;
            nResult = inflate(&zs, Z_NO_FLUSH);
            raw.insert(raw.end(), buffer, buffer + (nRoom - zs.avail_out));
        }
        if (nResult != Z_OK)
            break;
    }
    inflateEnd(&zs);
    // Data that simply stops early is accepted, so raw may be shorter than the header promises.
    if (nResult != Z_OK && nResult != Z_STREAM_END && nResult != Z_BUF_ERROR)
        return damaged("bad image data");
    return true;
}

/** Deflates the raw data as a zlib stream and appends it as IDAT chunks. */
bool appendIdat(const std::vector<unsigned char> &raw, std::vector<unsigned char> &out) {
    uLongf nPacked = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(nPacked);
    // nPacked goes in as the capacity and comes back as the real length, which the loop below
    // relies on.
    if (compress2(packed.data(), &nPacked, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
        return damaged("zlib could not deflate");
    uLongf nPos = 0;
    do {
        // 2,500,000 packed bytes become chunks of 1,048,576, 1,048,576 and 402,848.
        uint32_t nLen = static_cast<uint32_t>(nPacked - nPos < kIdatChunkSize ? nPacked - nPos : kIdatChunkSize);
        size_t nStart = out.size();
        appendBe32(out, nLen);
        out.insert(out.end(), {'I', 'D', 'A', 'T'});
        out.insert(out.end(), packed.data() + nPos, packed.data() + nPos + nLen);
        appendBe32(out, static_cast<uint32_t>(crc32(0L, out.data() + nStart + 4, nLen + 4)));
        nPos += nLen;
    } while (nPos < nPacked);
    return true;
}

} // namespace

bool kPngRewriteCgBI(const unsigned char *lpData, uint32_t nSize, bool &bCgBI, std::vector<unsigned char> &lpOut) {
    bCgBI = false;
    lpOut.clear();
    // Data that is not a PNG is no error here: true with an empty lpOut tells the caller to use
    // the input as it is.
    if (nSize < sizeof(kSignature) || memcmp(lpData, kSignature, sizeof(kSignature)) != 0)
        return true;

    // Find a CgBI chunk before the first IDAT, walking only as far as the chunks fit.
    const KPngChunk *lpCgBI = nullptr;
    std::vector<KPngChunk> chunks;
    // The result is only judged after a CgBI chunk has turned up, so a truncated ordinary PNG is
    // passed on instead of being refused here. lpCgBI and lpIhdr point into this vector, which
    // must not change from here on.
    bool bWhole = listChunks(lpData, nSize, chunks);
    for (const KPngChunk &chunk : chunks) {
        if (chunk.is("IDAT"))
            break;
        if (chunk.is("CgBI")) {
            lpCgBI = &chunk;
            break;
        }
    }
    if (!lpCgBI)
        return true;
    if (!crcMatches(lpData, *lpCgBI))
        return damaged("CRC error in the CgBI chunk");

    if (lpCgBI->nLength != 4) {
        KQRN::logMessage("PNG: library warning: %s", "Incorrect CgBI chunk length");
        // Only the chunk itself is cut out and the image data is not touched, so bCgBI stays
        // false.
        lpOut.assign(lpData, lpData + lpCgBI->nOffset);
        lpOut.insert(lpOut.end(), lpData + lpCgBI->end(), lpData + nSize);
        return true;
    }
    if (!bWhole)
        return damaged("the file is truncated");

    const KPngChunk *lpIhdr = nullptr;
    for (const KPngChunk &chunk : chunks) {
        // The length of 13 guarantees that the header fields read later, up to byte 12, lie inside
        // the chunk.
        if (chunk.is("IHDR") && chunk.nLength == 13)
            lpIhdr = &chunk;
        // The new IDAT chunks get fresh CRCs, which would hide damage in the old data if it were
        // not checked now.
        if (chunk.is("IDAT") && !crcMatches(lpData, chunk))
            return damaged("CRC error in the image data");
    }
    if (!lpIhdr)
        return damaged("no image header");
    const unsigned char *lpHeader = lpData + lpIhdr->nOffset + 8;
    if (!KImage::checkImageSize(readBe32(lpHeader), readBe32(lpHeader + 4), "PNG"))
        return false;

    std::vector<unsigned char> raw;
    if (!inflateRaw(lpData, chunks, expectedDataSize(lpHeader), raw))
        return false;

    lpOut.reserve(nSize + raw.size() / 2);
    lpOut.assign(lpData, lpData + sizeof(kSignature));
    bool bIdatWritten = false;
    for (const KPngChunk &chunk : chunks) {
        if (chunk.is("CgBI"))
            continue;
        if (chunk.is("IDAT")) {
            // The first IDAT is replaced by the whole re-deflated data; later ones are skipped
            // because their content is already in it.
            if (!bIdatWritten && !appendIdat(raw, lpOut))
                return false;
            bIdatWritten = true;
            continue;
        }
        // Other chunks are copied byte for byte with their length and CRC, so they stay valid.
        lpOut.insert(lpOut.end(), lpData + chunk.nOffset, lpData + chunk.end());
    }
    // Set last, so a failure leaves it false. lpOut may then hold a partial file and must be
    // ignored.
    bCgBI = true;
    return true;
}
