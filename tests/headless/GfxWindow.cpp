// The picture tests' window on the headless window, frame read-back and log helpers.

#include "GfxWindow.h"

#include "HeadlessWindow.h"

#include "KBatch.h"
#include "KGraphicGLES.h"
#include "KGraphicGLES2.h"
#include "KImage.h"
#include "KQRN.h"
#include "TestSupport.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

namespace gfxtest {

namespace {

// Each test makes and drops GL contexts; keeping Mesa's software driver loaded between them
// keeps its per-load allocations reachable (the leak checker cannot see into an unloaded one).
const bool g_bDriverResident = [] {
    // The bare name goes through the loader's search path; the full path is tried only when that
    // fails. RTLD_NODELETE keeps the library mapped even after its last handle is closed.
    return dlopen("swrast_dri.so", RTLD_LAZY | RTLD_NODELETE) != nullptr ||
           dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE) != nullptr;
}();

} // namespace

int32_t channelDistance(uint32_t a, uint32_t b) {
    int32_t nMax = 0;
    for (int32_t s = 0; s < 32; s += 8) {
        // Both bytes become signed before the subtraction, since an unsigned difference would wrap
        // round when b's channel is the larger. The loop covers alpha too: (128, 128, 128) against
        // (126, 128, 129) gives 2.
        int32_t d = std::abs(static_cast<int32_t>((a >> s) & 0xff) - static_cast<int32_t>((b >> s) & 0xff));
        nMax = d > nMax ? d : nMax;
    }
    return nMax;
}

// _lpWindow is read from _headless, so _headless must stay declared before it in the class:
// members are initialised in declaration order. When the headless window could not be made, the
// pointer stays null and isReady() tells the caller.
GfxWindow::GfxWindow(int32_t nGLESVersion, int32_t nDrawableWidth)
    : _nVersion(nGLESVersion),
      _headless(nGLESVersion, {.nOrientation = K_ORIENTATION_PORTRAIT,
                               .nDrawableWidth = nDrawableWidth,
                               .nDrawableHeight = kScreenHeight,
                               .nGameWidth = kScreenWidth,
                               .nGameHeight = kScreenHeight,
                               .bDepthStencil = false}),
      _lpWindow(_headless.window()) {
    if (_lpWindow)
        _lpWindow->setMaxFrameRate(-1);
}

GfxWindow::~GfxWindow() {
    // Pictures and batches go before the window that the headless window deletes.
    _batches.clear();
    // The window itself is deleted later, by the destructor of _headless, which runs after this
    // body.
    _pictures.clear();
}

KGraphic *GfxWindow::picture() {
    // The vector holds owning pointers, so the raw pointer returned stays valid when the vector
    // grows and until the window is destroyed.
    _pictures.emplace_back(KQRN::createKGraphic());
    return _pictures.back().get();
}

KBatch *GfxWindow::batch() {
    _batches.emplace_back(KQRN::createKBatch());
    return _batches.back().get();
}

KGraphicContext &GfxWindow::context() {
    // The context belongs to the back end, not to this object. A caller that changes it must
    // restore it, because destroying the window does not.
    return _nVersion == 2 ? KGraphicGLES2::context() : KGraphicGLES::context();
}

void GfxWindow::clear(float r, float g, float b, float a) {
    // The colour has to be set first, because the world view call, with its last argument true,
    // does the clearing.
    _lpWindow->setClearColor(r, g, b, a);
    _lpWindow->setWorldView(0, 0, 0, 1, true);
}

Frame grabView(EAGLView *lpView) {
    Frame frame;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(lpView->getSDLWindow(), &w, &h);
    frame.nWidth = w;
    frame.nHeight = h;
    std::vector<uint32_t> raw(static_cast<size_t>(w) * h);
    // A row is w * 4 bytes, always a multiple of 4, so this alignment adds no padding and the rows
    // lie close together in raw.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    for (uint32_t &nPixel : raw)
        nPixel |= 0xff000000u;
    frame.pixels.resize(raw.size());
    // GL returns the bottom row first. With h = 768, frame row 0 is copied from raw row 767.
    for (int y = 0; y < h; y++)
        std::copy(raw.begin() + static_cast<ptrdiff_t>(h - 1 - y) * w, raw.begin() + static_cast<ptrdiff_t>(h - y) * w,
                  frame.pixels.begin() + static_cast<ptrdiff_t>(y) * w);
    return frame;
}

Frame GfxWindow::grab() { return grabView(_headless.view()); }

std::array<Frame, 2> drawOnBoth(const std::function<void(GfxWindow &)> &scene) {
    std::array<Frame, 2> frames;
    for (int32_t nVersion = 1; nVersion <= 2; nVersion++) {
        // The window lives for one pass only, so the ES 1.1 one is gone before the ES 2.0 one is
        // made.
        GfxWindow gw(nVersion);
        // ASSERT_TRUE cannot be used in a function that returns a value, so the check is repeated
        // as a plain return with empty frames.
        EXPECT_TRUE(gw.isReady()) << "no ES " << nVersion << " window";
        if (!gw.isReady())
            return frames;
        gw.clear();
        scene(gw);
        frames[nVersion - 1] = gw.grab();
    }
    const Frame &a = frames[0], &b = frames[1];
    EXPECT_EQ(a.pixels.size(), b.pixels.size());
    int32_t nWorst = 0, nWorstX = 0, nWorstY = 0;
    // Frames of different sizes are not compared pixel by pixel, because b.at would read past its
    // end.
    for (int32_t y = 0; y < a.nHeight && a.pixels.size() == b.pixels.size(); y++) {
        for (int32_t x = 0; x < a.nWidth; x++) {
            int32_t d = channelDistance(a.at(x, y), b.at(x, y));
            if (d > nWorst) {
                nWorst = d;
                nWorstX = x;
                nWorstY = y;
            }
        }
    }
    // The message is built only when the check fails, so at() is not called on empty frames, whose
    // worst difference stays 0.
    EXPECT_LE(nWorst, 2) << "ES 1.1 and ES 2.0 differ at (" << nWorstX << ", " << nWorstY << "): " << std::hex
                         << a.at(nWorstX, nWorstY) << " vs " << b.at(nWorstX, nWorstY);
    return frames;
}

KGraphic *makePicture(GfxWindow &gw, const std::vector<uint32_t> &pixels, int32_t nWidth, int32_t nHeight,
                      bool bTrueColor, bool bAlpha) {
    KGraphic *lpPicture = gw.picture();
    // A failure is recorded without stopping, and the caller still gets the picture.
    EXPECT_TRUE(lpPicture->makePictureFromArray(pixels.data(), nWidth, nHeight, bTrueColor, bAlpha, false, nullptr));
    return lpPicture;
}

std::vector<std::string> takeLogLines() {
    return orvtest::takeLogLines();
}

bool logHas(const std::vector<std::string> &lines, const std::string &text) {
    for (const auto &line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

std::vector<unsigned char> encodePng(const std::vector<uint32_t> &pixels, int32_t nWidth, int32_t nHeight, bool bAlpha) {
    KImage image;
    // The image gets a writable copy, so the caller's pixels stay untouched.
    uint32_t *lpCopy = new uint32_t[pixels.size()];
    std::copy(pixels.begin(), pixels.end(), lpCopy);
    image.setPixels(static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight), bAlpha, lpCopy, false);
    unsigned char *lpBuffer = nullptr;
    uint32_t nSize = 0;
    std::vector<unsigned char> out;
    // A failed encoding leaves the result empty, which callers can test for.
    if (image.encodeImage(3, lpBuffer, nSize, 0))
        out.assign(lpBuffer, lpBuffer + nSize);
    delete[] lpBuffer;
    return out;
}

} // namespace gfxtest
