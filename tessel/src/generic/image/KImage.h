#pragma once
// A decoded picture in memory: 32-bit pixels, bytes red, green, blue, alpha, rows from the top,
// no padding. Also the registry of codecs that fill and write images by format id.

#include "KImageHandler.h"
#include "KList.h"
#include "KObjectBase.h"

#include <cstdint>

class KImage : public KObjectBase {
public:
    /** Largest side and largest pixel array (in bytes) any codec will allocate. */
    static constexpr uint32_t kMaxSide = 16384;
    static constexpr uint64_t kMaxPixelBytes = 256ull * 1024 * 1024;

    KImage() = default;
    ~KImage() override;
    KImage(const KImage &) = delete;
    KImage &operator=(const KImage &) = delete;

    /** Takes ownership of a new[] array of nWidth x nHeight pixels; the previous array is freed. */
    void setPixels(uint32_t nWidth, uint32_t nHeight, bool bAlpha, uint32_t *lpPixels, bool bGreyscale);
    uint32_t *getPixels() const { return _lpPixels; }
    uint32_t getImageWidth() const { return _nWidth; }
    uint32_t getImageHeight() const { return _nHeight; }
    bool hasAlphaChannel() const { return _bAlpha; }
    bool isGreyscale() const { return _bGreyscale; }
    /** Frees the pixels; the size and flags stay. */
    void freeImage();

    /** The format id for a file name by its lower-cased extension, or -1. */
    static int32_t detectFormat(const char *lpszFileName);
    bool decodeImage(int32_t nFormat, const unsigned char *lpData, uint32_t nSize);
    bool encodeImage(int32_t nFormat, unsigned char *&lpBuffer, uint32_t &nSize, int32_t nParam);
    /** Resamples to a new size with a 4-sample average; no-op for a zero or unchanged size. */
    void resampleImage(uint32_t nNewWidth, uint32_t nNewHeight);

    /** True when a codec may allocate a picture of this size; otherwise logs
     *  "<module>: image size WxH is out of range" and returns false. */
    static bool checkImageSize(int64_t nWidth, int64_t nHeight, const char *lpszModule);

    /** Codecs in registration order: BMP, JPEG, TGA, PNG, GIF. They live until the process ends. */
    static KList<KImageHandler> g_lHandlers;
    static bool g_bHandlersInitialized;

private:
    static void initialize();
    static KImageHandler *findHandler(int32_t nFormat);

    uint32_t _nWidth = 0;
    uint32_t _nHeight = 0;
    bool _bGreyscale = false;
    bool _bAlpha = false;
    uint32_t *_lpPixels = nullptr;
};
