// Fixture writers and helpers of the image tests.

#include "ImageTestSupport.h"

#include "KQRN.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <jpeglib.h>
#include <zlib.h>

namespace imgtest {

// Supplies the image tests with captured log output, pixel helpers and small writers for PNG, GIF
// and JPEG files. A LogCapture directs the log to its own file for as long as it lives, and its
// queries read that file afresh. The GIF path runs from makeGif through lzwSubBlocks, which picks
// codes and their widths, to packCodes, which turns them into bytes and sub-blocks. PNG data is
// filtered, deflated and then wrapped in chunks, while JPEG data goes through libjpeg. The writers
// take the fields of a spec as given, so tests can also build unusual files.
LogCapture::LogCapture() : _szPath(_dir.file("log.txt")) {
    KQRN::enableLog(_szPath.c_str(), "test", "1", false);
    // Taken after logging is on, so lines written by the start itself stay out of lineCount,
    // though text still returns them.
    _nLinesAtStart = linesInFile();
}

LogCapture::~LogCapture() {
    // Logging is switched by static calls that carry no reference to this object, so keep just one
    // capture alive at a time.
    KQRN::disableLog();
}

std::string LogCapture::text() const {
    std::vector<uint8_t> bytes = orvtest::readFile(_szPath);
    return std::string(bytes.begin(), bytes.end());
}

size_t LogCapture::linesInFile() const {
    size_t n = 0;
    for (char c : text())
        n += c == '\n';
    return n;
}

size_t LogCapture::lineCount() const {
    return linesInFile() - _nLinesAtStart;
}

std::string str(uint32_t nPixel) {
    char sz[32];
    // The lowest byte comes first: 0xff030201 prints as "1,2,3,255".
    snprintf(sz, sizeof(sz), "%u,%u,%u,%u", nPixel & 0xff, (nPixel >> 8) & 0xff, (nPixel >> 16) & 0xff, nPixel >> 24);
    return sz;
}

std::vector<uint32_t> pixelsOf(const KImage &image) {
    // An image can keep its width and height after freeImage, so the size alone doesn't tell
    // whether there are pixels to copy.
    if (!image.getPixels())
        return {};
    return std::vector<uint32_t>(image.getPixels(),
                                 image.getPixels() + static_cast<size_t>(image.getImageWidth()) * image.getImageHeight());
}

void fill(KImage &image, uint32_t nWidth, uint32_t nHeight, const std::vector<uint32_t> &pixels, bool bAlpha,
          bool bGrey) {
    // The image takes over this array, so it isn't deleted here. The vector must hold nWidth *
    // nHeight pixels, as its length isn't passed on.
    uint32_t *lpPixels = new uint32_t[pixels.size()];
    memcpy(lpPixels, pixels.data(), pixels.size() * 4);
    image.setPixels(nWidth, nHeight, bAlpha, lpPixels, bGrey);
}

// Fills row by row with values that depend on position, so swapped rows, columns or channels show
// up. The casts wrap at 256. With seed 0, the pixel at x = 2, y = 3 is 74, 177, 11 with alpha 13,
// or 255 when bAlpha is false.
std::vector<uint32_t> pattern(uint32_t nWidth, uint32_t nHeight, bool bAlpha, uint32_t nSeed) {
    std::vector<uint32_t> out;
    for (uint32_t y = 0; y < nHeight; y++)
        for (uint32_t x = 0; x < nWidth; x++)
            out.push_back(px(static_cast<uint8_t>(x * 37 + nSeed), static_cast<uint8_t>(y * 59 + nSeed * 3),
                             static_cast<uint8_t>((x ^ y) * 11 + nSeed), bAlpha ? static_cast<uint8_t>(x * y + 7) : 255));
    return out;
}

Bytes encode(int32_t nFormat, const std::vector<uint32_t> &pixels, uint32_t nWidth, uint32_t nHeight, bool bAlpha,
             bool bGrey, int32_t nParam) {
    KImage image;
    fill(image, nWidth, nHeight, pixels, bAlpha, bGrey);
    unsigned char *lpBuffer = nullptr;
    uint32_t nSize = 0;
    // An empty result stands for a failed encode. On success the buffer belongs to the caller and
    // is released with delete[] after the copy.
    if (!image.encodeImage(nFormat, lpBuffer, nSize, nParam))
        return {};
    Bytes out(lpBuffer, lpBuffer + nSize);
    delete[] lpBuffer;
    return out;
}

void putLe16(Bytes &out, uint32_t nValue) {
    out.push_back(static_cast<unsigned char>(nValue));
    out.push_back(static_cast<unsigned char>(nValue >> 8));
}

void putLe32(Bytes &out, uint32_t nValue) {
    putLe16(out, nValue & 0xffff);
    putLe16(out, nValue >> 16);
}

void putBe32(Bytes &out, uint32_t nValue) {
    // The counter must be signed: it ends the loop by going from 0 to -8.
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<unsigned char>(nValue >> s));
}

// --- PNG ---------------------------------------------------------------------------------------

static void putChunk(Bytes &out, const char *lpszType, const Bytes &data) {
    putBe32(out, static_cast<uint32_t>(data.size()));
    // Marks the type field, because the checksum covers type and data but not the length before
    // them. The length counts the data alone, hence the + 4 in the CRC call.
    size_t nStart = out.size();
    out.insert(out.end(), lpszType, lpszType + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBe32(out, static_cast<uint32_t>(crc32(0, out.data() + nStart, static_cast<uInt>(data.size() + 4))));
}

static Bytes deflateBytes(const Bytes &in, bool bRaw) {
    z_stream zs = {};
    // Negative window bits make zlib write a raw deflate stream, without its header and checksum.
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, bRaw ? -15 : 15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives room for the worst case, so one Z_FINISH call completes the stream. The
    // spare bytes are cut off by total_out afterwards.
    Bytes out(deflateBound(&zs, static_cast<uLong>(in.size())));
    zs.next_in = const_cast<Bytef *>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

Bytes makePng(const PngSpec &spec) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A negative length means no chunk at all, while 0 still writes an empty one.
    if (spec.nCgBILength >= 0)
        putChunk(out, "CgBI", Bytes(static_cast<size_t>(spec.nCgBILength), 0x50));
    Bytes ihdr;
    putBe32(ihdr, spec.nWidth);
    putBe32(ihdr, spec.nHeight);
    ihdr.insert(ihdr.end(), {spec.nBitDepth, spec.nColourType, 0, 0, 0});
    putChunk(out, "IHDR", ihdr);
    if (!spec.palette.empty())
        putChunk(out, "PLTE", spec.palette);
    if (!spec.transparency.empty())
        putChunk(out, "tRNS", spec.transparency);

    // The row size comes from the data, so any bit depth and colour type works: 1536 bytes over 16
    // rows give 96 each. nHeight must not be 0.
    size_t nRowBytes = spec.rows.size() / spec.nHeight;
    Bytes filtered;
    for (uint32_t y = 0; y < spec.nHeight; y++) {
        // Each row starts with its filter type; 0 means the bytes are stored unfiltered.
        filtered.push_back(0);
        filtered.insert(filtered.end(), spec.rows.begin() + static_cast<long>(nRowBytes * y),
                        spec.rows.begin() + static_cast<long>(nRowBytes * (y + 1)));
    }
    // Only a CgBI length of exactly 4 switches to raw deflate; with another length the data keeps
    // its zlib wrapper.
    Bytes idat = deflateBytes(filtered, spec.nCgBILength == 4);
    // Two IDAT chunks, so that joining them is exercised too.
    size_t nHalf = idat.size() / 2;
    putChunk(out, "IDAT", Bytes(idat.begin(), idat.begin() + static_cast<long>(nHalf)));
    putChunk(out, "IDAT", Bytes(idat.begin() + static_cast<long>(nHalf), idat.end()));
    putChunk(out, "IEND", {});
    return out;
}

// --- GIF ---------------------------------------------------------------------------------------

Bytes packCodes(const std::vector<std::pair<uint32_t, int>> &codes) {
    Bytes packed;
    uint32_t nBuffer = 0;
    int nBits = 0;
    for (auto [nCode, nSize] : codes) {
        // Codes fill each byte from the low bit up. The 3-bit codes 4, 1 and 7 make 4 + 8 + 448 =
        // 0x1cc, stored as 0xcc, 0x01. At most 7 bits are left over between codes, so a 12-bit
        // code fits easily.
        nBuffer |= nCode << nBits;
        nBits += nSize;
        while (nBits >= 8) {
            packed.push_back(static_cast<unsigned char>(nBuffer));
            nBuffer >>= 8;
            nBits -= 8;
        }
    }
    if (nBits > 0)
        packed.push_back(static_cast<unsigned char>(nBuffer));
    Bytes out;
    // Each sub-block has a one-byte length, so it holds at most 255 bytes. A length of 0 ends the
    // list.
    for (size_t i = 0; i < packed.size(); i += 255) {
        size_t n = std::min<size_t>(255, packed.size() - i);
        out.push_back(static_cast<unsigned char>(n));
        out.insert(out.end(), packed.begin() + static_cast<long>(i), packed.begin() + static_cast<long>(i + n));
    }
    out.push_back(0);
    return out;
}

Bytes lzwSubBlocks(const Bytes &indexes, uint8_t nMinCodeSize) {
    const uint32_t nClear = 1u << nMinCodeSize, nEnd = nClear + 1;
    std::vector<std::pair<uint32_t, int>> codes;
    int nSize = nMinCodeSize + 1;
    uint32_t nNext = nClear + 2;
    std::map<std::pair<uint32_t, uint8_t>, uint32_t> dict;
    auto emit = [&](uint32_t nCode) {
        codes.push_back({nCode, nSize});
        // The width grows after a code is written, because a decoder adds its entries one code
        // later than this encoder. With a minimum size of 2, entries start at 6. The third pixel
        // code finds nNext at 8 and still takes 3 bits; the next one takes 4.
        if (nNext >= (1u << nSize) && nSize < 12)
            nSize++;
    };
    auto reset = [&] {
        dict.clear();
        nSize = nMinCodeSize + 1;
        nNext = nClear + 2;
    };
    emit(nClear);
    if (!indexes.empty()) {
        uint32_t nPrefix = indexes[0];
        for (size_t i = 1; i < indexes.size(); i++) {
            // Extends the current run while the table knows it. Only when the longer run is
            // missing is the prefix written and the longer run added.
            auto found = dict.find({nPrefix, indexes[i]});
            if (found != dict.end()) {
                nPrefix = found->second;
                continue;
            }
            emit(nPrefix);
            if (nNext < 4096) {
                dict[{nPrefix, indexes[i]}] = nNext++;
            } else {
                // The table is full, so the clear code goes out at the current width, and only
                // then does reset narrow it. In the opposite order a decoder would read the clear
                // code with the wrong number of bits.
                emit(nClear);
                reset();
            }
            nPrefix = indexes[i];
        }
        emit(nPrefix);
    }
    emit(nEnd);
    return packCodes(codes);
}

static uint8_t tableBits(const Bytes &table) {
    uint8_t nBits = 0;
    // The GIF size field n stands for 2 << n colours of 3 bytes: 12 bytes give 1, 48 bytes give 3.
    // Tables are written without padding, so their colour count must be a power of two from 2 to
    // 256.
    while ((2u << nBits) * 3 < table.size())
        nBits++;
    return nBits;
}

Bytes makeGif(const GifSpec &spec) {
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    putLe16(out, spec.nScreenWidth);
    putLe16(out, spec.nScreenHeight);
    out.push_back(spec.globalTable.empty() ? 0 : static_cast<unsigned char>(0x80 | tableBits(spec.globalTable)));
    out.push_back(spec.nBackground);
    out.push_back(0);
    out.insert(out.end(), spec.globalTable.begin(), spec.globalTable.end());
    for (const GifFrame &f : spec.frames) {
        out.insert(out.end(), {'!', 0xf9, 4, 0, 0, 0, 0, 0}); // a graphic control block before each frame
        out.push_back(',');
        putLe16(out, f.nLeft);
        putLe16(out, f.nTop);
        putLe16(out, f.nWidth);
        putLe16(out, f.nHeight);
        // This sets the flag only. The indexes are stored in the order given, so the caller
        // supplies interlaced rows in pass order.
        uint8_t nFlags = f.bInterlaced ? 0x40 : 0;
        if (!f.localTable.empty())
            nFlags |= static_cast<uint8_t>(0x80 | tableBits(f.localTable));
        out.push_back(nFlags);
        out.insert(out.end(), f.localTable.begin(), f.localTable.end());
        out.push_back(f.nMinCodeSize);
        Bytes data = lzwSubBlocks(f.indexes, f.nMinCodeSize);
        out.insert(out.end(), data.begin(), data.end());
    }
    out.push_back(';');
    return out;
}

// --- JPEG --------------------------------------------------------------------------------------

Bytes makeJpeg(uint32_t nWidth, uint32_t nHeight, int nComponents, const Bytes &samples, int nQuality) {
    jpeg_compress_struct cinfo = {};
    jpeg_error_mgr err = {};
    // The error handler must be in place before the compressor is created, since creation can
    // already report errors.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *lpOut = nullptr;
    unsigned long nOutSize = 0;
    jpeg_mem_dest(&cinfo, &lpOut, &nOutSize);
    cinfo.image_width = nWidth;
    cinfo.image_height = nHeight;
    cinfo.input_components = nComponents;
    cinfo.in_color_space = nComponents == 1 ? JCS_GRAYSCALE : nComponents == 3 ? JCS_RGB : JCS_CMYK;
    // The defaults depend on the input colour space, so that is set first. They also set a
    // quality, so jpeg_set_quality has to follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, nQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < nHeight) {
        JSAMPROW lpRow = const_cast<JSAMPROW>(samples.data() + static_cast<size_t>(cinfo.next_scanline) * nWidth * nComponents);
        jpeg_write_scanlines(&cinfo, &lpRow, 1);
    }
    jpeg_finish_compress(&cinfo);
    // libjpeg may move its buffer as it grows, and pointer and size are final only after
    // jpeg_finish_compress. The memory comes from malloc, hence free and not delete[].
    Bytes out(lpOut, lpOut + nOutSize);
    jpeg_destroy_compress(&cinfo);
    free(lpOut);
    return out;
}

} // namespace imgtest
