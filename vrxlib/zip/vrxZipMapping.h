#pragma once
// The bytes of one archive, held read-only for as long as anything points into them: the reader
// and every piece of data it hands out share the mapping, so an entry's bytes stay valid after
// the reader that found them is gone (the ad package passes such data around).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class vrxZipMapping {
public:
    /** The whole file mapped read-only and private; null, with a log line, when it cannot be
     *  opened, measured or mapped (an empty file cannot be mapped), or is 4 GB or larger. */
    static std::shared_ptr<const vrxZipMapping> mapFile(const std::string &szPath);
    /** A copy of the bytes in an array of exactly their size, so that a read past them is caught
     *  by the address sanitizer (tests and fuzz targets walk archives through this). */
    static std::shared_ptr<const vrxZipMapping> copyBytes(const void *lpBytes, size_t nSize);

    ~vrxZipMapping();
    vrxZipMapping(const vrxZipMapping &) = delete;
    vrxZipMapping &operator=(const vrxZipMapping &) = delete;

    const uint8_t *getBytes() const { return _lpBytes; }
    size_t getSize() const { return _nSize; }

private:
    vrxZipMapping(const uint8_t *lpBytes, size_t nSize, bool bMapped) : _lpBytes(lpBytes), _nSize(nSize), _bMapped(bMapped) {}

    const uint8_t *_lpBytes;
    size_t _nSize;
    bool _bMapped; // munmap'd when true, delete[]'d otherwise
};

/** A view of an entry's bytes that keeps the archive's bytes alive. Empty when nothing was
 *  found. */
class vrxZipData {
public:
    vrxZipData() = default;
    vrxZipData(std::shared_ptr<const vrxZipMapping> lpMapping, const uint8_t *lpBytes, size_t nSize)
        : _lpMapping(std::move(lpMapping)), _lpBytes(lpBytes), _nSize(nSize) {}

    explicit operator bool() const { return _lpBytes != nullptr; }
    const uint8_t *getBytes() const { return _lpBytes; }
    size_t getSize() const { return _nSize; }

private:
    std::shared_ptr<const vrxZipMapping> _lpMapping;
    const uint8_t *_lpBytes = nullptr;
    size_t _nSize = 0;
};
