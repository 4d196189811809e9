#pragma once
// The in-memory picture every painter draws into: premultiplied RGBA floats, with
// anti-aliased shape filling driven by signed distances. Output is straight 8-bit RGBA,
// rows top to bottom, the layout the engine's images use.

#include "Color.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace datagen {

/** Signed distance of a point to a shape's edge in pixels: negative inside. */
using DistanceFn = std::function<float(float x, float y)>;
/** The colour painted at a point (straight alpha). */
using ShaderFn = std::function<Color(float x, float y)>;

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return _nWidth; }
    int height() const { return _nHeight; }

    /** Source-over blend of a straight colour into one pixel, weighted by coverage 0..1. */
    void blend(int x, int y, const Color &c, float coverage = 1.0f);
    /** Additive blend (light): adds colour x alpha x coverage. */
    void add(int x, int y, const Color &c, float coverage = 1.0f);
    /** The pixel as a straight colour. */
    Color get(int x, int y) const;
    /** Replaces one pixel with a straight colour. */
    void set(int x, int y, const Color &c);

    /** Fills the whole picture with one colour (replacing what is there). */
    void clear(const Color &c);
    /** Paints every pixel of the rectangle [x0,x1)x[y0,y1) with the shader. */
    void fillRect(int x0, int y0, int x1, int y1, const ShaderFn &shader);
    /** Paints a shape given by its distance function inside the bounding box. */
    void fillShape(float x0, float y0, float x1, float y1, const DistanceFn &dist, const ShaderFn &shader,
                   bool additive = false);
    /** Same, one colour. */
    void fillShape(float x0, float y0, float x1, float y1, const DistanceFn &dist, const Color &c);
    /** Blends another canvas over this one with its top-left at (dx, dy), scaled by opacity. */
    void draw(const Canvas &src, int dx, int dy, float opacity = 1.0f);
    /** Multiplies the alpha of every pixel by mask(x, y) (0..1): cuts holes and windows. */
    void maskAlpha(const std::function<float(float x, float y)> &mask);
    /** A copy of the rectangle [x, x+w)x[y, y+h); pixels outside are transparent. */
    Canvas crop(int x, int y, int w, int h) const;

    /** Straight 8-bit RGBA, rows top to bottom. */
    std::vector<uint8_t> toRGBA8() const;

private:
    int _nWidth;
    int _nHeight;
    std::vector<float> _pixels; // premultiplied r, g, b, a
};

} // namespace datagen
