// The view tree drawn over the game with engine pictures and one batch.

#include "vrxOverlayDrawer.h"

#include "vrxImage.h"
#include "vrxView.h"

#include "KBatch.h"
#include "KGraphic.h"
#include "KQRN.h"
#include "KWindow.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

constexpr int32_t kBatchQuads = 256;

} // namespace

vrxOverlayDrawer::vrxOverlayDrawer() : vrxCanvas(1), _lpWhite(vrxImage::fromPixels({0xffffffffu}, 1, 1)) {
}

vrxOverlayDrawer::~vrxOverlayDrawer() = default;

void vrxOverlayDrawer::forgetWindow() {
    _lpBatchGraphic = nullptr;
    _lpBatch.reset();
    _pictures.clear();
}

void vrxOverlayDrawer::draw(KWindow &window, vrxView &root) {
    _lpWindow = &window;
    window.setDefaultWorldView();
    // The game's area in drawable pixels: the longer side of the backing is the game's width.
    const int32_t w = window.getSysActualWidth(), h = window.getSysActualHeight();
    _map = vrxMapScreen(window.getWindowWidth(), window.getWindowHeight(), std::max(w, h), std::min(w, h));
    setPixelScale(_map.fPixelScale);
    if (!_lpBatch) {
        _lpBatch.reset(KQRN::createKBatch());
        if (_lpBatch && !_lpBatch->allocateBuffer(kBatchQuads))
            _lpBatch.reset();
    }
    if (_lpBatch)
        drawTree(root);
    flush();
    dropUnused();
    _lpWindow = nullptr;
}

KGraphic *vrxOverlayDrawer::pictureOf(const std::shared_ptr<vrxImage> &lpImage) {
    Picture &p = _pictures[lpImage.get()];
    // An entry of an image gone at the same address is made again.
    if (p.lpGraphic && p.lpImage.lock() == lpImage)
        return p.lpGraphic.get();
    if (p.lpGraphic.get() == _lpBatchGraphic)
        flush();
    p.lpImage = lpImage;
    p.lpGraphic.reset(KQRN::createKGraphic());
    if (!p.lpGraphic->makePictureFromArray(lpImage->pixels().data(), lpImage->width(), lpImage->height(), true, true)) {
        KQRN::logMessage("vrxOverlayDrawer: cannot make a picture of %dx%d", lpImage->width(), lpImage->height());
        p.lpGraphic.reset();
        _pictures.erase(lpImage.get());
        return nullptr;
    }
    return p.lpGraphic.get();
}

void vrxOverlayDrawer::drawImage(const std::shared_ptr<vrxImage> &lpImage, const vrxRect &rect, const vrxColor &tint) {
    const float fAlpha = tint.a * opacity();
    if (!lpImage || !_lpBatch || fAlpha <= 0 || rect.isEmpty())
        return;
    const int32_t nWidth = lpImage->width(), nHeight = lpImage->height();
    const vrxTexelRect whole = {0, 0, nWidth, nHeight};
    const std::span<const vrxTexelRect> parts = _bWholePictures ? std::span(&whole, 1) : lpImage->inkedRects();
    if (parts.empty())
        return;
    KGraphic *lpGraphic = pictureOf(lpImage);
    if (!lpGraphic)
        return;
    if (lpGraphic != _lpBatchGraphic) {
        flush();
        _lpBatch->beginBatch(lpGraphic);
        _lpBatchGraphic = lpGraphic;
    }
    const vrxPoint corners[4] = {{rect.minX(), rect.minY()}, {rect.maxX(), rect.minY()}, {rect.maxX(), rect.maxY()},
                                 {rect.minX(), rect.maxY()}};
    vrxPoint p[4];
    for (int32_t i = 0; i < 4; i++)
        p[i] = _map.toGame(transform().apply(corners[i]));
    // A texel position's place within the four corners (exactly a corner at the picture's corners,
    // and always the same place for the same texel position, so parts that touch meet exactly).
    const auto place = [&](int32_t u, int32_t v) {
        const float s = static_cast<float>(u) / static_cast<float>(nWidth);
        const float t = static_cast<float>(v) / static_cast<float>(nHeight);
        const vrxPoint top = {std::lerp(p[0].x, p[1].x, s), std::lerp(p[0].y, p[1].y, s)};
        const vrxPoint bottom = {std::lerp(p[3].x, p[2].x, s), std::lerp(p[3].y, p[2].y, s)};
        return vrxPoint{std::lerp(top.x, bottom.x, t), std::lerp(top.y, bottom.y, t)};
    };
    const float r = tint.r, g = tint.g, b = tint.b;
    for (const vrxTexelRect &part : parts) {
        const int32_t u1 = part.x, v1 = part.y, u2 = part.x + part.w, v2 = part.y + part.h;
        const vrxPoint q[4] = {place(u1, v1), place(u2, v1), place(u2, v2), place(u1, v2)};
        const float fu1 = static_cast<float>(u1), fv1 = static_cast<float>(v1);
        const float fu2 = static_cast<float>(u2), fv2 = static_cast<float>(v2);
        _lpBatch->blitArbitraryQuadGradient(fu1, fv1, fu2, fv1, fu2, fv2, fu1, fv2, q[0].x, q[0].y, q[1].x, q[1].y,
                                            q[2].x, q[2].y, q[3].x, q[3].y, r, g, b, fAlpha, r, g, b, fAlpha, r, g,
                                            b, fAlpha, r, g, b, fAlpha);
    }
}

void vrxOverlayDrawer::fillRect(const vrxRect &rect, const vrxColor &color) {
    drawImage(_lpWhite, rect, color);
}

void vrxOverlayDrawer::setClip(const vrxRect *lpRect) {
    flush();
    if (!_lpWindow)
        return;
    if (!lpRect) {
        _lpWindow->setClipRect(false, 0, 0, 0, 0);
        return;
    }
    const vrxPoint a = _map.toGame(lpRect->origin), b = _map.toGame({lpRect->maxX(), lpRect->maxY()});
    _lpWindow->setClipRect(true, a.x, a.y, b.x, b.y);
}

void vrxOverlayDrawer::flush() {
    if (_lpBatch && _lpBatchGraphic)
        _lpBatch->endBatch();
    _lpBatchGraphic = nullptr;
}

void vrxOverlayDrawer::dropUnused() {
    std::erase_if(_pictures, [](const auto &entry) { return entry.second.lpImage.expired(); });
}
