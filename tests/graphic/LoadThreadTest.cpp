// Loading in two steps: decoding on a worker thread (mode 1) while the main thread makes and
// drops pictures, then uploading on the main thread (mode 2), gives the pixels of mode 0.

#include "GfxWindow.h"
#include "KGraphicGLES.h"
#include "KGraphicGLES2.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using namespace gfxtest;

TEST(LoadThread, DecodeOnWorkerUploadOnMainThread) {
    std::vector<uint32_t> px(40 * 30);
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 40; x++)
            px[y * 40 + x] = rgba(x * 6, y * 8, 90, x < 3 ? 0 : 255);
    const std::vector<unsigned char> png = encodePng(px, 40, 30);
    ASSERT_FALSE(png.empty());
    drawOnBoth([&](GfxWindow &gw) {
        constexpr int kCount = 12;
        std::vector<KGraphic *> decoded(kCount);
        for (auto &lp : decoded)
            lp = gw.picture();
        std::thread worker([&] {
            for (KGraphic *lp : decoded)
                EXPECT_TRUE(lp->loadPictureFromPtr("p.png", png.data(), static_cast<int32_t>(png.size()), true, true,
                                                   false, 1));
        });
        // Meanwhile the main thread makes and deletes pictures of the same back end.
        for (int i = 0; i < 200; i++) {
            std::unique_ptr<KGraphic> lpTemp(gw.version() == 2 ? static_cast<KGraphic *>(new KGraphicGLES2())
                                                               : static_cast<KGraphic *>(new KGraphicGLES()));
            lpTemp->setAlphaMode(i % 6);
        }
        worker.join();
        for (KGraphic *lp : decoded)
            ASSERT_TRUE(lp->loadPictureFromPtr("p.png", nullptr, 0, true, true, false, 2));
        KGraphic *lpDirect = gw.picture();
        ASSERT_TRUE(lpDirect->loadPictureFromPtr("p.png", png.data(), static_cast<int32_t>(png.size()), true, true));
        for (int i = 0; i < kCount; i++)
            decoded[i]->blitAlphaRectF(0, 0, 40, 30, 50.0f * i, 0);
        lpDirect->blitAlphaRectF(0, 0, 40, 30, 0, 100);
        const Frame f = gw.grab();
        for (int i = 0; i < kCount; i++)
            for (int y = 0; y < 30; y++)
                for (int x = 0; x < 40; x++)
                    ASSERT_EQ(f.at(50 * i + x, y), f.at(x, 100 + y)) << i << ": " << x << "," << y;
        EXPECT_EQ(f.at(20, 110), rgba(120, 80, 90));
        EXPECT_EQ(f.at(1, 110), rgba(0, 0, 0));
    });
}
