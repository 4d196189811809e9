#pragma once
// The more-games promotion's picture on a worker thread: reading it from the cache file, or
// writing a downloaded one there, and decoding it. Each job owns everything it works on (its
// path and bytes, copied in) and hands its picture to the main thread through the run loop, so
// that nothing of the view is touched off the main thread.

#include <functional>
#include <memory>
#include <string>
#include <thread>

class vrxImage;

class vrxMoreGamesPicture {
public:
    /** The largest picture file read or accepted. */
    static constexpr size_t kMaxPictureBytes = 4u << 20;

    /** Called on the main thread, in a run-loop pass, with the picture (null when there is
     *  none). */
    using Done = std::function<void(std::shared_ptr<vrxImage> lpPicture)>;

    vrxMoreGamesPicture() = default;
    /** Waits for a job still running. */
    ~vrxMoreGamesPicture();
    vrxMoreGamesPicture(const vrxMoreGamesPicture &) = delete;
    vrxMoreGamesPicture &operator=(const vrxMoreGamesPicture &) = delete;

    /** Reads and decodes the cache file. */
    void readCache(const std::string &szCachePath, Done lpDone);
    /** Removes the cache file: it holds the picture of an older "pic_time", which must not be
     *  shown for the new one should its download fail. */
    void dropCache(const std::string &szCachePath);
    /** Writes the downloaded bytes to the cache file, then decodes them. */
    void storeAndDecode(const std::string &szCachePath, std::string szBytes, Done lpDone);

private:
    void run(std::function<std::shared_ptr<vrxImage>()> lpJob, Done lpDone);

    std::thread _worker;
};
