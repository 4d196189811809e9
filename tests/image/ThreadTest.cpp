// The codecs share no state: different files decoded on four threads at once give the same
// pixels as one at a time.

#include "ImageTestSupport.h"

#include <gtest/gtest.h>
#include <thread>

using namespace imgtest;

// Builds twelve files, six for each of two seeds, and decodes each once on the main thread to get
// the expected pixels. Four threads then decode the whole list six times, each with its own
// KImage, and count results that differ. The job list must be complete before the threads start,
// since they read it without a lock.
TEST(ImageThreads, FourThreadsDecodeLikeOne) {
    struct Job {
        int32_t nFormat;
        Bytes file;
        std::vector<uint32_t> expected;
    };
    std::vector<Job> jobs;
    for (uint32_t nSeed = 1; nSeed <= 2; nSeed++) {
        std::vector<uint32_t> pixels = pattern(40, 30, true, nSeed);
        jobs.push_back({K_IMAGE_BMP, encode(K_IMAGE_BMP, pixels, 40, 30, true), {}});
        jobs.push_back({K_IMAGE_TGA, encode(K_IMAGE_TGA, pixels, 40, 30, true), {}});
        jobs.push_back({K_IMAGE_PNG, encode(K_IMAGE_PNG, pixels, 40, 30, true), {}});
        jobs.push_back({K_IMAGE_JPG, encode(K_IMAGE_JPG, pixels, 40, 30, false, false, 85), {}});
        GifSpec gif;
        gif.nScreenWidth = 40, gif.nScreenHeight = 30;
        // 256 entries, so any byte is a valid index below. The green value wraps: with seed 2,
        // entry 200 gets 400 - 256 = 144.
        for (int i = 0; i < 256; i++)
            gif.globalTable.insert(gif.globalTable.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(nSeed * i), 3});
        GifFrame f;
        f.nWidth = 40, f.nHeight = 30;
        for (uint32_t p : pixels)
            f.indexes.push_back(static_cast<uint8_t>(p >> 8));
        gif.frames.push_back(f);
        jobs.push_back({K_IMAGE_GIF, makeGif(gif), {}});
        PngSpec cgbi;
        cgbi.nWidth = 40, cgbi.nHeight = 30, cgbi.nCgBILength = 4;
        for (uint32_t p : pixels)
            cgbi.rows.insert(cgbi.rows.end(), {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8), 9, 200});
        jobs.push_back({K_IMAGE_PNG, makePng(cgbi), {}});
    }
    for (Job &job : jobs) {
        KImage image;
        ASSERT_TRUE(image.decodeImage(job.nFormat, job.file.data(), static_cast<uint32_t>(job.file.size())));
        // Taken from a decode and not from the source picture, because JPEG is lossy and the GIF
        // and CgBI files hold other colours.
        job.expected = pixelsOf(image);
    }

    // One counter per thread, so no two threads write the same element; they are read after the
    // joins.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++) {
        // t is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, t] {
            for (int nRound = 0; nRound < 6; nRound++) {
                for (size_t j = 0; j < jobs.size(); j++) {
                    // Threads start at jobs 0, 3, 6 and 9 and wrap around, so different formats
                    // tend to overlap in time.
                    const Job &job = jobs[(j + static_cast<size_t>(t) * 3) % jobs.size()];
                    KImage image;
                    bool bOk = image.decodeImage(job.nFormat, job.file.data(), static_cast<uint32_t>(job.file.size()));
                    if (!bOk || pixelsOf(image) != job.expected)
                        mismatches[static_cast<size_t>(t)]++;
                }
            }
        });
    }
    for (std::thread &th : threads)
        th.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}
