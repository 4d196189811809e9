#pragma once
// The benchmark's scene data and its hand-written loop: the same triangles as the engine's
// frame, prepared once in one interleaved vertex array and drawn with plain GL calls.

#include <cstdint>
#include <vector>

class KWindow;

struct DrawSprite {
    float x, y, fAngle, fAlpha;
    /** The side of the square drawn, the sprite picture stretched over it. */
    float fSize = 36;
};

std::vector<uint32_t> makeBackgroundPixels();
std::vector<uint32_t> makeSpritePixels();
std::vector<DrawSprite> makeSprites();

class DrawReference {
public:
    /** bSmooth: the textures filtered bilinearly, as the game's pictures are, instead of by
     *  nearest texel. */
    DrawReference(int32_t nVersion, KWindow &window, const std::vector<uint32_t> &background,
                  const std::vector<uint32_t> &sprite, const std::vector<DrawSprite> &sprites, bool bSmooth = false);
    ~DrawReference();
    DrawReference(const DrawReference &) = delete;
    DrawReference &operator=(const DrawReference &) = delete;

    /** Mean microseconds of one frame over nFrames. */
    double run(int32_t nFrames);

private:
    void drawFrame();
    void point(const float *lpVertices);

    int32_t _nVersion;
    KWindow &_window;
    uint32_t _nBackgroundTexture = 0, _nSpriteTexture = 0;
    /** x, y, u, v, r, g, b, a per vertex: 6 for the background, then 6 per sprite. */
    std::vector<float> _vertices;
};
