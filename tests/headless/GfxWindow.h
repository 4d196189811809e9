#pragma once
// A real game window for the picture tests, headless on SDL's offscreen driver (Mesa
// llvmpipe), on either OpenGL ES version. Its game screen is the drawable itself (1024 x 768),
// so one game pixel is one read-back pixel. Also frames read back, pixel words and the log.

#include "HeadlessWindow.h"
#include "KWindow.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class KGraphic;
class KBatch;
struct KGraphicContext;

namespace gfxtest {

constexpr int32_t kScreenWidth = 1024;
constexpr int32_t kScreenHeight = 768;

/** A pixel word as KImage keeps it: bytes red, green, blue, alpha. */
constexpr uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

/** A frame read back from the drawable, (0, 0) at the top left. The ES 1.1 surface has no
 *  alpha channel, so frames keep colours only: every alpha byte reads 255. */
struct Frame {
    int32_t nWidth = 0, nHeight = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * nWidth + x]; }
};

/** The whole drawable of a headless view read back (its current back buffer). */
Frame grabView(EAGLView *lpView);

/** Largest difference of one channel between two pixel words. */
int32_t channelDistance(uint32_t a, uint32_t b);

class GfxWindow {
public:
    /** nDrawableWidth above kScreenWidth centres the game screen in a wider drawable. */
    explicit GfxWindow(int32_t nGLESVersion, int32_t nDrawableWidth = kScreenWidth);
    ~GfxWindow();
    GfxWindow(const GfxWindow &) = delete;
    GfxWindow &operator=(const GfxWindow &) = delete;

    bool isReady() const { return _lpWindow != nullptr; }
    int32_t version() const { return _nVersion; }
    KWindow *window() { return _lpWindow; }
    EAGLView *view() { return _headless.view(); }
    /** Pictures and batches of this window's back end, deleted with the window. */
    KGraphic *picture();
    KBatch *batch();
    KGraphicContext &context();
    /** Clears the screen to opaque black with the default world view. */
    void clear(float r = 0, float g = 0, float b = 0, float a = 1);
    Frame grab();

private:
    int32_t _nVersion;
    orvtest::HeadlessWindow _headless;
    KWindow *_lpWindow = nullptr;
    std::vector<std::unique_ptr<KGraphic>> _pictures;
    std::vector<std::unique_ptr<KBatch>> _batches;
};

/** Runs a scene on ES 1.1 and ES 2.0 and returns both frames (index 0: ES 1.1). Fails the test
 *  when a window cannot be made or the two frames differ by more than 2 in any channel. */
std::array<Frame, 2> drawOnBoth(const std::function<void(GfxWindow &)> &scene);

/** A picture made from pixel words (kept alive by the caller's vector). */
KGraphic *makePicture(GfxWindow &gw, const std::vector<uint32_t> &pixels, int32_t nWidth, int32_t nHeight,
                      bool bTrueColor = true, bool bAlpha = true);

/** Lines of the engine log written since the last call. */
std::vector<std::string> takeLogLines();
/** Whether any of the lines contains the text. */
bool logHas(const std::vector<std::string> &lines, const std::string &text);

/** A picture encoded as PNG in memory through the image codecs. */
std::vector<unsigned char> encodePng(const std::vector<uint32_t> &pixels, int32_t nWidth, int32_t nHeight,
                                     bool bAlpha = true);

} // namespace gfxtest
