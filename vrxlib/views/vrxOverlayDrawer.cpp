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

// Draws a view tree in two passes. While the base class walks the tree, setClip and drawImage only
// gather drawings, with corners already in game units and the clip then in force. drawAll next
// finds for each drawing a later one that hides part of it, and draws it whole or in bands round
// that part. Quads go into one open batch, which flush must close before the picture or the
// window's clip changes. _cut serves both passes: first as the clip for new drawings, then as the
// clip set on the window.
constexpr int32_t kBatchQuads = 256;

/** A place within four corners, s across and t down (exactly a corner at 0 and 1, and always the
 *  same place for the same s and t, so parts that touch meet exactly). */
vrxPoint placeIn(const vrxPoint p[4], float s, float t) {
    // The corners run round the shape from the top left, so the bottom edge goes from p[3] to
    // p[2].
    const vrxPoint top = {std::lerp(p[0].x, p[1].x, s), std::lerp(p[0].y, p[1].y, s)};
    const vrxPoint bottom = {std::lerp(p[3].x, p[2].x, s), std::lerp(p[3].y, p[2].y, s)};
    return {std::lerp(top.x, bottom.x, t), std::lerp(top.y, bottom.y, t)};
}

} // namespace

// fillRect stretches and tints this single white pixel, so plain fills take the same path as
// pictures.
vrxOverlayDrawer::vrxOverlayDrawer() : vrxCanvas(1), _lpWhite(vrxImage::fromPixels({0xffffffffu}, 1, 1)) {
}

vrxOverlayDrawer::~vrxOverlayDrawer() = default;

void vrxOverlayDrawer::forgetWindow() {
    // This pointer does not own its picture, so it is cleared before _pictures destroys what it
    // points to. No batch is ended here; draw() has already closed its own.
    _lpBatchGraphic = nullptr;
    _lpBatch.reset();
    _pictures.clear();
}

void vrxOverlayDrawer::draw(KWindow &window, vrxView &root) {
    _lpWindow = &window;
    window.setDefaultWorldView();
    // The game's area in drawable pixels: the longer side of the backing is the game's width.
    const int32_t w = window.getSysActualWidth(), h = window.getSysActualHeight();
    _fGameWidth = static_cast<float>(window.getWindowWidth());
    _fGameHeight = static_cast<float>(window.getWindowHeight());
    _map = vrxMapScreen(window.getWindowWidth(), window.getWindowHeight(), std::max(w, h), std::min(w, h));
    setPixelScale(_map.fPixelScale);
    // Made on first use and again after forgetWindow. If the buffer cannot be allocated, the batch
    // is dropped, nothing is drawn this time, and the next draw tries again.
    if (!_lpBatch) {
        _lpBatch.reset(KQRN::createKBatch());
        if (_lpBatch && !_lpBatch->allocateBuffer(kBatchQuads))
            _lpBatch.reset();
    }
    _cut.reset();
    if (_lpBatch) {
        drawTree(root);
        drawAll();
    }
    // The order matters. Clearing the drawings releases their hold on the images, flush closes the
    // batch while its engine picture still exists, and only then may dropUnused destroy the
    // pictures of images that are gone.
    _drawings.clear();
    flush();
    dropUnused();
    _lpWindow = nullptr;
}

KGraphic *vrxOverlayDrawer::pictureOf(const std::shared_ptr<vrxImage> &lpImage) {
    Picture &p = _pictures[lpImage.get()];
    // An entry of an image gone at the same address is made again.
    if (p.lpGraphic && p.lpImage.lock() == lpImage)
        return p.lpGraphic.get();
    // The old engine picture is about to be replaced; if the open batch still uses it, its quads
    // must go out first. When both pointers are null the flush does nothing.
    if (p.lpGraphic.get() == _lpBatchGraphic)
        flush();
    p.lpImage = lpImage;
    p.lpGraphic.reset(KQRN::createKGraphic());
    if (!p.lpGraphic->makePictureFromArray(lpImage->pixels().data(), lpImage->width(), lpImage->height(), true, true)) {
        KQRN::logMessage("vrxOverlayDrawer: cannot make a picture of %dx%d", lpImage->width(), lpImage->height());
        p.lpGraphic.reset();
        // Erasing the entry makes the next drawing of this image try again; p is invalid from here
        // on.
        _pictures.erase(lpImage.get());
        return nullptr;
    }
    return p.lpGraphic.get();
}

void vrxOverlayDrawer::drawImage(const std::shared_ptr<vrxImage> &lpImage, const vrxRect &rect, const vrxColor &tint) {
    const float fAlpha = tint.a * opacity();
    if (!lpImage || !_lpBatch || fAlpha <= 0 || rect.isEmpty())
        return;
    // The drawing shares ownership of the image, which therefore lives until drawAll is done even
    // if its view lets go of it.
    Drawing drawing{lpImage, {}, tint.r, tint.g, tint.b, fAlpha, _cut};
    const vrxPoint corners[4] = {{rect.minX(), rect.minY()}, {rect.maxX(), rect.minY()}, {rect.maxX(), rect.maxY()},
                                 {rect.minX(), rect.maxY()}};
    for (int32_t i = 0; i < 4; i++)
        drawing.corners[i] = _map.toGame(transform().apply(corners[i]));
    _drawings.push_back(std::move(drawing));
}

void vrxOverlayDrawer::drawAll() {
    const size_t nCount = _drawings.size();
    std::vector<Cut> covers(nCount);
    // Covers start empty and stay so when whole pictures are wanted, which also switches off the
    // bands below.
    for (size_t i = 0; i < nCount && !_bWholePictures; i++)
        covers[i] = coverOf(_drawings[i]);
    for (size_t i = 0; i < nCount; i++) {
        const Drawing &d = _drawings[i];
        float x1 = d.corners[0].x, y1 = d.corners[0].y, x2 = x1, y2 = y1;
        for (const vrxPoint &p : d.corners) {
            x1 = std::min(x1, p.x);
            y1 = std::min(y1, p.y);
            x2 = std::max(x2, p.x);
            y2 = std::max(y2, p.y);
        }
        // The later cover hiding most of it; only a drawing within the game screen and with no
        // cut of its own, so that the game screen round the cover is all it could fill.
        Cut hidden = {0, 0, 0, 0};
        float fHidden = 0;
        const bool bOnScreen = x1 >= 0 && y1 >= 0 && x2 <= _fGameWidth && y2 <= _fGameHeight;
        // Only later drawings can hide this one. A cover may itself be left out under a still
        // later one, but then that one covers the same place.
        for (size_t j = i + 1; j < nCount && bOnScreen && !d.cut; j++) {
            // A picture from (120, 60) to (200, 260) under a cover from (100, 50) to (300, 200)
            // gives 80 * 140 = 11200. On equal areas the earlier cover is kept.
            const Cut &c = covers[j];
            const float fArea = std::max(0.0f, std::min(x2, c.x2) - std::max(x1, c.x1)) *
                                std::max(0.0f, std::min(y2, c.y2) - std::max(y1, c.y1));
            if (fArea > fHidden) {
                fHidden = fArea;
                hidden = c;
            }
        }
        if (fHidden <= 0) {
            cutTo(d.cut);
            drawPicture(d);
            continue;
        }
        const Cut &h = hidden;
        // The bands above, left of, right of and below the cover fill the game screen without
        // overlapping, so a translucent picture is not blended twice. In the example above only
        // the bottom band, from y = 200, meets the picture; the other three are skipped.
        const Cut bands[4] = {{0, 0, _fGameWidth, h.y1},
                              {0, h.y1, h.x1, h.y2},
                              {h.x2, h.y1, _fGameWidth, h.y2},
                              {0, h.y2, _fGameWidth, _fGameHeight}};
        for (const Cut &band : bands) {
            if (band.isEmpty() || band.x2 <= x1 || band.x1 >= x2 || band.y2 <= y1 || band.y1 >= y2)
                continue;
            cutTo(band);
            drawPicture(d);
        }
    }
    cutTo(std::nullopt);
}

vrxOverlayDrawer::Cut vrxOverlayDrawer::coverOf(const Drawing &d) const {
    const Cut none = {0, 0, 0, 0};
    // Only an upright picture at full opacity and uncut covers what lies under its opaque core.
    const vrxPoint *p = d.corners;
    // The comparisons are exact, so a slightly turned picture gives no cover. That costs some
    // drawing but never leaves a hole.
    if (d.cut || d.a < 1 || p[0].y != p[1].y || p[3].y != p[2].y || p[0].x != p[3].x || p[1].x != p[2].x)
        return none;
    const vrxTexelRect core = d.lpImage->opaqueCore();
    if (core.w <= 0 || core.h <= 0)
        return none;
    const float fWidth = static_cast<float>(d.lpImage->width()), fHeight = static_cast<float>(d.lpImage->height());
    const vrxPoint a = placeIn(p, static_cast<float>(core.x) / fWidth, static_cast<float>(core.y) / fHeight);
    const vrxPoint b = placeIn(p, static_cast<float>(core.x + core.w) / fWidth,
                               static_cast<float>(core.y + core.h) / fHeight);
    // Whole game units (the window's cuts take whole units) well inside: a pixel the cover leaves
    // out has its centre in the core, whatever the rounding of the cut to pixels.
    const float fMargin = 1 + 2 * _map.fGameScale / _map.fPixelScale;
    // With both scales at 1 the margin is 3, so a core from 10.4 to 60 covers 14 to 57. The min
    // and max allow for mirrored pictures, and a core too small for its margins comes out empty.
    Cut cover = {std::ceil(std::min(a.x, b.x) + fMargin), std::ceil(std::min(a.y, b.y) + fMargin),
                 std::floor(std::max(a.x, b.x) - fMargin), std::floor(std::max(a.y, b.y) - fMargin)};
    cover.x1 = std::max(cover.x1, 0.0f);
    cover.y1 = std::max(cover.y1, 0.0f);
    cover.x2 = std::min(cover.x2, _fGameWidth);
    cover.y2 = std::min(cover.y2, _fGameHeight);
    return cover.isEmpty() ? none : cover;
}

void vrxOverlayDrawer::drawPicture(const Drawing &d) {
    const int32_t nWidth = d.lpImage->width(), nHeight = d.lpImage->height();
    const vrxTexelRect whole = {0, 0, nWidth, nHeight};
    const std::span<const vrxTexelRect> parts = _bWholePictures ? std::span(&whole, 1) : d.lpImage->inkedRects();
    // Leaves before pictureOf, so a picture with nothing to show costs no engine picture.
    if (parts.empty())
        return;
    KGraphic *lpGraphic = pictureOf(d.lpImage);
    if (!lpGraphic)
        return;
    // Compared after pictureOf, which may itself have flushed and cleared _lpBatchGraphic.
    if (lpGraphic != _lpBatchGraphic) {
        flush();
        _lpBatch->beginBatch(lpGraphic);
        _lpBatchGraphic = lpGraphic;
    }
    const float fWidth = static_cast<float>(nWidth), fHeight = static_cast<float>(nHeight);
    for (const vrxTexelRect &part : parts) {
        const float u1 = static_cast<float>(part.x), v1 = static_cast<float>(part.y);
        const float u2 = static_cast<float>(part.x + part.w), v2 = static_cast<float>(part.y + part.h);
        // Texel edges become fractions of the picture: in one 100 texels wide, drawn from x = 10
        // to 210, a part from texel 25 to 75 lands at 60 to 160. All four corners get the same
        // colour, so the gradient is a flat tint.
        const vrxPoint q[4] = {placeIn(d.corners, u1 / fWidth, v1 / fHeight), placeIn(d.corners, u2 / fWidth, v1 / fHeight),
                               placeIn(d.corners, u2 / fWidth, v2 / fHeight), placeIn(d.corners, u1 / fWidth, v2 / fHeight)};
        _lpBatch->blitArbitraryQuadGradient(u1, v1, u2, v1, u2, v2, u1, v2, q[0].x, q[0].y, q[1].x, q[1].y, q[2].x,
                                            q[2].y, q[3].x, q[3].y, d.r, d.g, d.b, d.a, d.r, d.g, d.b, d.a, d.r, d.g,
                                            d.b, d.a, d.r, d.g, d.b, d.a);
    }
}

void vrxOverlayDrawer::fillRect(const vrxRect &rect, const vrxColor &color) {
    drawImage(_lpWhite, rect, color);
}

void vrxOverlayDrawer::setClip(const vrxRect *lpRect) {
    if (!lpRect) {
        _cut.reset();
        return;
    }
    // Only the screen map is applied, not transform(), so the rectangle has to come in the points
    // of the root.
    const vrxPoint a = _map.toGame(lpRect->origin), b = _map.toGame({lpRect->maxX(), lpRect->maxY()});
    _cut = Cut{a.x, a.y, b.x, b.y};
}

void vrxOverlayDrawer::cutTo(const std::optional<Cut> &cut) {
    if (cut == _cut)
        return;
    // Quads already in the batch belong to the old clip and must go out before it changes.
    flush();
    _cut = cut;
    if (!_lpWindow)
        return;
    if (cut)
        _lpWindow->setClipRect(true, cut->x1, cut->y1, cut->x2, cut->y2);
    else
        _lpWindow->setClipRect(false, 0, 0, 0, 0);
}

void vrxOverlayDrawer::flush() {
    if (_lpBatch && _lpBatchGraphic)
        _lpBatch->endBatch();
    _lpBatchGraphic = nullptr;
}

void vrxOverlayDrawer::dropUnused() {
    std::erase_if(_pictures, [](const auto &entry) { return entry.second.lpImage.expired(); });
}
