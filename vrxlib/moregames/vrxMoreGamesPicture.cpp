// The promotion picture's worker jobs.

#include "vrxMoreGamesPicture.h"

#include "KQRN.h"
#include "KRunLoop.h"
#include "KSafeFile.h"
#include "vrxFile.h"
#include "vrxImage.h"

#include <filesystem>

namespace {

// Runs the picture's file work and decoding on one worker thread, one job at a time. run starts a
// job and posts its picture to the run loop, while dropCache uses the same thread but reports
// nothing. Each new job first waits for the one before, so a removal is finished before a later
// store writes the same file.
std::shared_ptr<vrxImage> decode(const std::string &szBytes) {
    return vrxImage::fromBytes(reinterpret_cast<const uint8_t *>(szBytes.data()), szBytes.size());
}

} // namespace

// A std::thread destroyed while still joinable ends the program.
vrxMoreGamesPicture::~vrxMoreGamesPicture() {
    if (_worker.joinable())
        _worker.join();
}

void vrxMoreGamesPicture::readCache(const std::string &szCachePath, Done lpDone) {
    run(
        [szCachePath] {
            std::string szBytes;
            // Anything but a full read gives a null picture, and lpDone still gets it, so the
            // caller can download instead.
            if (vrxFile::readOrKeepAside(szCachePath, kMaxPictureBytes, szBytes) != vrxFile::vrxRead::kRead)
                return std::shared_ptr<vrxImage>();
            return decode(szBytes);
        },
        std::move(lpDone));
}

void vrxMoreGamesPicture::dropCache(const std::string &szCachePath) {
    if (_worker.joinable())
        _worker.join();
    _worker = std::thread([szCachePath] {
        std::error_code error;
        // With the error_code form a file that does not exist is no error and logs nothing.
        std::filesystem::remove(szCachePath, error);
        if (error)
            KQRN::logMessage("vrxmoregames: the old promotion picture could not be removed (%s)", error.message().c_str());
    });
}

void vrxMoreGamesPicture::storeAndDecode(const std::string &szCachePath, std::string szBytes, Done lpDone) {
    run(
        [szCachePath, szBytes = std::move(szBytes)] {
            // Decoded before the write, so bytes that are no picture never replace the cache file.
            std::shared_ptr<vrxImage> lpPicture = decode(szBytes);
            if (!lpPicture)
                return lpPicture;
            if (szCachePath.empty() || !KSafeFile::write(szCachePath, szBytes))
                KQRN::logMessage("vrxmoregames: the promotion picture could not be kept");
            return lpPicture;
        },
        std::move(lpDone));
}

void vrxMoreGamesPicture::run(std::function<std::shared_ptr<vrxImage>()> lpJob, Done lpDone) {
    // Assigning to a joinable thread would end the program. The wait blocks the calling thread
    // until the earlier job is done.
    if (_worker.joinable())
        _worker.join();
    _worker = std::thread([lpJob = std::move(lpJob), lpDone = std::move(lpDone)]() mutable {
        std::shared_ptr<vrxImage> lpPicture = lpJob();
        KRunLoop::post([lpDone = std::move(lpDone), lpPicture = std::move(lpPicture)] { lpDone(lpPicture); });
    });
}
