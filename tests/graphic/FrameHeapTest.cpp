// Frames that change pictures many times on the software rasteriser. The rasteriser keeps a
// copy of its whole fragment state for each change in heap blocks that it frees when the frame
// is drawn; the same frame drawn again must find those blocks in the heap instead of taking
// fresh pages from the kernel, whatever the process freed before.

#include "GfxWindow.h"
#include "KGraphic.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace gfxtest;

namespace {

[[maybe_unused]] long pageFaults() {
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

/** 400 small sprites, the picture changing at each: some 13 MB of the rasteriser's state. */
[[maybe_unused]] void drawChangingFrame(GfxWindow &gw, KGraphic *lpFirst, KGraphic *lpSecond) {
    gw.clear();
    for (int32_t i = 0; i < 400; i++)
        (i % 2 ? lpSecond : lpFirst)
            ->blitAlphaRect(0, 0, 8, 8, static_cast<float>(i * 37 % 1000), static_cast<float>(i * 53 % 740));
    glFinish();
}

} // namespace

TEST(FrameHeap, PictureChangesTakeNoFreshPagesOnceDrawn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator holds freed blocks back; the heap's reuse is glibc's";
#else
    const std::vector<uint32_t> red(64, rgba(255, 0, 0)), blue(64, rgba(0, 0, 255));
    for (int32_t nVersion : {1, 2}) {
        SCOPED_TRACE(nVersion);
        GfxWindow gw(nVersion);
        ASSERT_TRUE(gw.isReady());
        const char *lpszRenderer = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
        if (!lpszRenderer || !strstr(lpszRenderer, "llvmpipe"))
            GTEST_SKIP() << "not Mesa's llvmpipe: " << (lpszRenderer ? lpszRenderer : "no renderer");
        KGraphic *lpFirst = makePicture(gw, red, 8, 8);
        KGraphic *lpSecond = makePicture(gw, blue, 8, 8);
        for (int f = 0; f < 3; f++)
            drawChangingFrame(gw, lpFirst, lpSecond);
        const long nBefore = pageFaults();
        constexpr int kFrames = 10;
        for (int f = 0; f < kFrames; f++)
            drawChangingFrame(gw, lpFirst, lpSecond);
        // Without the heap kept, each frame takes over 3000 fresh pages.
        EXPECT_LT((pageFaults() - nBefore) / kFrames, 50);
    }
#endif
}
