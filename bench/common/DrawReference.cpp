// The hand-written reference loop of the draw benchmark.

#include "DrawReference.h"

#include "KWindowGLES2.h"

#include <GLES/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Floats per vertex: two for position, two for texture, four for colour. Times 4 it is the stride
// of 32 bytes that point passes to GL.
constexpr int32_t kStride = 8;

/** Texture rows uploaded at a time: their buffer stays below the size from which glibc maps
 *  blocks of their own, whose release would raise the heap's adaptive thresholds and so change
 *  how the frames measured beside this loop use the heap. */
constexpr int32_t kStripRows = 16;

// Makes a texture of nTexW x nTexH with the picture in its first rows and columns and transparent
// black elsewhere. The picture must fit: w may not exceed nTexW, or a row would run past its place
// in the strip.
uint32_t makeTexture(const std::vector<uint32_t> &pixels, int32_t w, int32_t h, int32_t nTexW, int32_t nTexH,
                     GLint nFilter) {
    GLuint nName = 0;
    glGenTextures(1, &nName);
    glBindTexture(GL_TEXTURE_2D, nName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nFilter);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, nTexW, nTexH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    std::vector<uint32_t> strip(static_cast<size_t>(nTexW) * kStripRows);
    for (int32_t y0 = 0; y0 < nTexH; y0 += kStripRows) {
        const int32_t nRows = std::min(kStripRows, nTexH - y0);
        // Cleared for each strip, or rows of the one before would show below and beside the
        // picture.
        std::fill(strip.begin(), strip.end(), 0u);
        // For h = 600 the strip at 592 copies 8 rows and leaves 8 empty; later strips copy none.
        for (int32_t y = y0; y < std::min(y0 + nRows, h); y++)
            std::copy_n(&pixels[static_cast<size_t>(y) * w], w, &strip[static_cast<size_t>(y - y0) * nTexW]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, nTexW, nRows, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
    }
    return nName;
}

/** Appends the two triangles of a quad whose corners go round (x, GL y). */
void addQuad(std::vector<float> &v, const float x[4], const float y[4], const float u[4], const float t[4],
             float fAlpha) {
    // Both triangles share the diagonal between corners 1 and 3, so the corners must be given in
    // order round the quad.
    static constexpr int kOrder[6] = {0, 1, 3, 1, 2, 3};
    for (int k : kOrder) {
        const float vertex[kStride] = {x[k], y[k], u[k], t[k], 1, 1, 1, fAlpha};
        v.insert(v.end(), vertex, vertex + kStride);
    }
}

} // namespace

// Opaque gradients that wrap every 256 pixels: the pixel at (300, 10) has 44, 10 and 54 in its
// three low bytes.
std::vector<uint32_t> makeBackgroundPixels() {
    std::vector<uint32_t> px(800 * 600);
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++)
            px[y * 800 + x] = (x & 255) | ((y & 255) << 8) | (((x + y) & 255) << 16) | 0xff000000u;
    return px;
}

std::vector<uint32_t> makeSpritePixels() {
    std::vector<uint32_t> px(36 * 36);
    for (int y = 0; y < 36; y++)
        for (int x = 0; x < 36; x++) {
            // A disc around (18, 18) with alpha 0 outside it. The comparison is strict: at y = 18,
            // x = 0 gives 324 and stays clear, x = 1 gives 289 and is filled.
            const int dx = x - 18, dy = y - 18;
            px[y * 36 + x] = dx * dx + dy * dy < 18 * 18 ? 0xff40c0ffu : 0u;
        }
    return px;
}

// Computed without a random source, so every run draws the same scene. The remainders keep an
// unrotated sprite of 36 inside 800 x 600, as 764 + 36 = 800 and 564 + 36 = 600.
std::vector<DrawSprite> makeSprites() {
    std::vector<DrawSprite> sprites;
    for (int i = 0; i < 1000; i++)
        sprites.push_back({static_cast<float>((i * 37) % 764), static_cast<float>((i * 53) % 564),
                           static_cast<float>(i % 360), 0.3f + 0.7f * static_cast<float>(i % 10) / 10.0f});
    return sprites;
}

DrawReference::DrawReference(int32_t nVersion, KWindow &window, const std::vector<uint32_t> &background,
                             const std::vector<uint32_t> &sprite, const std::vector<DrawSprite> &sprites, bool bSmooth)
    : _nVersion(nVersion), _window(window) {
    const GLint nFilter = bSmooth ? GL_LINEAR : GL_NEAREST;
    _nBackgroundTexture = makeTexture(background, 800, 600, 1024, 1024, nFilter);
    _nSpriteTexture = makeTexture(sprite, 36, 36, 64, 64, nFilter);
    const float H = 600;
    const float bx[4] = {0, 800, 800, 0}, by[4] = {H, H, 0, 0};
    // The picture fills just part of its texture, so u ends at 800 / 1024 = 0.78125. The first
    // pixel row lies at v = 0 and is paired with y = H, the top, which keeps the picture upright.
    const float bu[4] = {0, 800 / 1024.f, 800 / 1024.f, 0}, bv[4] = {0, 0, 600 / 1024.f, 600 / 1024.f};
    addQuad(_vertices, bx, by, bu, bv, 1);
    const float su[4] = {0, 36 / 64.f, 36 / 64.f, 0}, sv[4] = {0, 0, 36 / 64.f, 36 / 64.f};
    for (const DrawSprite &s : sprites) {
        const float a = s.fAngle * 3.1415927f / 180, c = std::cos(a), sn = std::sin(a);
        const float r = s.fSize / 2;
        // Sprites count y downwards, GL upwards. A sprite at (10, 20) of size 36 has its centre at
        // (28, 600 - 38 = 562), and the corners are turned about that point.
        const float cx = s.x + r, cy = H - (s.y + r);
        const float dx[4] = {-r, r, r, -r}, dy[4] = {r, r, -r, -r};
        float x[4], y[4];
        for (int k = 0; k < 4; k++) {
            x[k] = cx + c * dx[k] - sn * dy[k];
            y[k] = cy + sn * dx[k] + c * dy[k];
        }
        addQuad(_vertices, x, y, su, sv, s.fAlpha);
    }
}

DrawReference::~DrawReference() {
    // Deleting needs the GL context that made the textures to be current still.
    GLuint names[2] = {_nBackgroundTexture, _nSpriteTexture};
    glDeleteTextures(2, names);
}

// GL gets addresses in client memory and reads them at the draw calls, so the vertices must stay
// in place until then and no array buffer may be bound.
void DrawReference::point(const float *lpVertices) {
    if (_nVersion == 2) {
        glEnableVertexAttribArray(K_ATTRIB_POSITION);
        glEnableVertexAttribArray(K_ATTRIB_UV);
        glEnableVertexAttribArray(K_ATTRIB_COLOR);
        glVertexAttribPointer(K_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, kStride * 4, lpVertices);
        glVertexAttribPointer(K_ATTRIB_UV, 2, GL_FLOAT, GL_FALSE, kStride * 4, lpVertices + 2);
        glVertexAttribPointer(K_ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, kStride * 4, lpVertices + 4);
    } else {
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(2, GL_FLOAT, kStride * 4, lpVertices);
        glTexCoordPointer(2, GL_FLOAT, kStride * 4, lpVertices + 2);
        glColorPointer(4, GL_FLOAT, kStride * 4, lpVertices + 4);
    }
}

void DrawReference::drawFrame() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The cast is unchecked: version 2 requires the window to be a KWindowGLES2.
    if (_nVersion == 2)
        static_cast<KWindowGLES2 &>(_window).setCurProgram(2);
    point(_vertices.data());
    // The background is opaque and covers what lies below, so it is drawn without blending; the
    // sprites need it for their alpha.
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, _nBackgroundTexture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, _nSpriteTexture);
    // The first 6 vertices are the background's. With 1000 sprites the array holds 48048 floats,
    // or 6006 vertices, which leaves 6000 to draw.
    glDrawArrays(GL_TRIANGLES, 6, static_cast<GLsizei>(_vertices.size() / kStride) - 6);
    // Waits until the drawing is done, so that run times the rendering and not just the issuing of
    // calls.
    glFinish();
}

double DrawReference::run(int32_t nFrames) {
    auto start = std::chrono::steady_clock::now();
    for (int32_t f = 0; f < nFrames; f++)
        drawFrame();
    // The total is divided by the frame count, so nFrames must be above 0.
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / nFrames;
}
