// The sprite batch's buffers, collection and flushing, shared by both back ends.

#include "KBatchShared.h"

#include "KGraphicDriver.h"
#include "KGraphicShared.h"
#include "KQRN.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

// Collects sprites and triangles in processor-side arrays and hands them to OpenGL in grouped draw
// calls. A caller allocates a buffer, begins with a picture, issues draw and blit calls, then
// ends. The blit methods turn game coordinates and picture pixels into corners, a room check
// flushes when needed, and addQuad or addTriangle appends the corners. Quads and triangles share
// the same arrays in different layouts, so just one kind is pending at a time. 3D vertices take a
// separate path of lock, set and unlock. The context's list lets cleanupContext free the buffers
// of its registered batches.
KBatchShared::KBatchShared(KGraphicContext &context, bool bProgramForBatch)
    : _context(context), _bProgramForBatch(bProgramForBatch) {
    KSysLockGuard guard(_context.listLock);
    _context.lBatches.addToTail(this);
}

// The context must outlive the batch, since both the buffer release and the unlinking use it.
KBatchShared::~KBatchShared() {
    freeBuffer();
    KSysLockGuard guard(_context.listLock);
    _context.lBatches.remove(this);
}

// Walks the list under its lock so that no batch can join or leave meanwhile. freeBuffer neither
// unlinks the batch nor takes this lock, so the next pointer stays valid. The batches themselves
// live on and need a new allocation before they can draw.
void KBatchShared::cleanupContext(KGraphicContext &context) {
    KSysLockGuard guard(context.listLock);
    for (KBatchShared *lp = context.lBatches._lpHead; lp; lp = static_cast<KBatchShared *>(lp->_lpNext))
        lp->freeBuffer();
}

bool KBatchShared::allocateBuffer(int32_t nQuads) {
    // Dividing the limit by four keeps the multiplication below from overflowing: at most 16384
    // quads pass, which make 65536 vertices, the last of them numbered 65535, the largest 16-bit
    // index.
    if (nQuads <= 0 || nQuads > kMaxSpriteVertices / 4) {
        KQRN::logMessage("Batch: cannot allocate a buffer of %d quads", nQuads);
        return false;
    }
    return allocateVertexBuffer(nQuads * 4, K_BATCH_COLORED_QUADS);
}

bool KBatchShared::allocateVertexBuffer(int32_t nCount, int32_t nKind) {
    if (nKind != K_BATCH_QUADS && nKind != K_BATCH_COLORED_QUADS && nKind != K_BATCH_3D)
        return false;
    // Bad arguments are refused before the old buffer is touched, so a rejected request leaves it
    // usable. Running out of memory further down does not, as the old buffer is gone by then.
    if (nCount <= 0 || (nKind != K_BATCH_3D && nCount > kMaxSpriteVertices)) {
        KQRN::logMessage("Batch: cannot allocate a buffer of %d vertices", nCount);
        return false;
    }
    freeBuffer();
    _nQuadVertices = 0;
    _nTriangleVertices = 0;
    const size_t n = static_cast<size_t>(nCount);
    if (nKind == K_BATCH_3D) {
        _vertices3d = new (std::nothrow) unsigned char[n * k3dVertexBytes];
        if (!_vertices3d) {
            KQRN::logMessage("Batch: out of memory for %d 3D vertices", nCount);
            return false;
        }
        _nCapacity = nCount;
        // Without a window no GL name is made and the field stays at -1; unlock3dBuffer then
        // uploads nothing and the vertices stay in processor memory.
        if (_context.lpWindow && use3dArrayBuffer()) {
            GLuint nName = 0;
            glGenBuffers(1, &nName);
            _n3dVertexBuffer = static_cast<int32_t>(nName);
        }
        return true;
    }
    // Positions get four floats a vertex because triangles store x, y, z and w. Quads store two,
    // so they fill only the first half of the array.
    _fPositions = new (std::nothrow) float[n * 4];
    _fUvs = new (std::nothrow) float[n * 2];
    _fColors = new (std::nothrow) float[n * 4];
    const size_t nQuads = n / 4;
    // The extra element keeps the array from being empty when fewer than four vertices are asked
    // for; three still serve a triangle. The nothrow form turns failure into null, so one test
    // covers all four arrays and freeBuffer releases those that succeeded.
    std::unique_ptr<uint16_t[]> lpIndices(new (std::nothrow) uint16_t[nQuads * 6 + 1]);
    if (!_fPositions || !_fUvs || !_fColors || !lpIndices) {
        KQRN::logMessage("Batch: out of memory for %d vertices", nCount);
        freeBuffer();
        return false;
    }
    _nCapacity = nCount;
    // Corners run round the quad, and the triangles 0-1-3 and 1-2-3 share the diagonal from corner
    // 1 to corner 3. For q = 2, v is 8 and the indices are 8, 9, 11, 9, 10, 11. The pattern does
    // not depend on what is drawn, so one upload lasts as long as the buffer.
    for (size_t q = 0; q < nQuads; q++) {
        const uint16_t v = static_cast<uint16_t>(q * 4);
        const uint16_t quad[6] = {v, static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 3),
                                  static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2),
                                  static_cast<uint16_t>(v + 3)};
        memcpy(&lpIndices[q * 6], quad, sizeof(quad));
    }
    GLuint nName = 0;
    glGenBuffers(1, &nName);
    _nIndexBuffer = nName;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, nName);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(nQuads * 6 * sizeof(uint16_t)), lpIndices.get(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return true;
}

// Vertices still pending are dropped without being drawn. Null arrays and unset names are
// tolerated, so it also cleans up a half-made allocation and may be called twice.
void KBatchShared::freeBuffer() {
    // The arrays are about to go: GL must not keep pointing at them.
    if (_context.lpCurBoundBatch == this)
        _context.bindSharedArrays();
    if (_n3dVertexBuffer >= 0) {
        GLuint nName = static_cast<GLuint>(_n3dVertexBuffer);
        glDeleteBuffers(1, &nName);
        _n3dVertexBuffer = -1;
    }
    delete[] _vertices3d;
    _vertices3d = nullptr;
    if (_nIndexBuffer) {
        GLuint nName = _nIndexBuffer;
        glDeleteBuffers(1, &nName);
        _nIndexBuffer = 0;
    }
    delete[] _fColors;
    delete[] _fUvs;
    delete[] _fPositions;
    _fColors = _fUvs = _fPositions = nullptr;
    _nCapacity = 0;
    _bBegun = false;
    _b3dLocked = false;
    _nQuadVertices = 0;
    _nTriangleVertices = 0;
}

// Needs the sprite arrays, so a batch holding a 3D buffer stays unbegun and its sprite calls
// return early. Vertices pending from an earlier begin are discarded, not flushed. The picture
// must be a KGraphicShared, as the cast is unchecked.
void KBatchShared::beginBatch(KGraphic *lpGraphic) {
    if (!lpGraphic || !_fPositions)
        return;
    _lpGraphic = static_cast<KGraphicShared *>(lpGraphic);
    _fTexWidth = _lpGraphic->getSurfaceWidth();
    _fTexHeight = _lpGraphic->getSurfaceHeight();
    _nQuadVertices = 0;
    _nTriangleVertices = 0;
    _bBegun = true;
}

// With nothing collected it returns before any GL call, and the batch stays begun.
void KBatchShared::endBatch() {
    if (!_bBegun || (_nQuadVertices == 0 && _nTriangleVertices == 0))
        return;
    KGraphicDriver *lpDriver = _context.lpDriver;
    // Colours and texture coordinates keep one address and layout while the buffer lives, so they
    // are set again only when this batch is not the bound one. Positions are set at each flush,
    // because quads read two floats a vertex and triangles four.
    if (_context.lpCurBoundBatch != this) {
        _context.lpCurBoundBatch = this;
        lpDriver->setColorArray(_fColors);
        lpDriver->pointUvs(_fUvs);
    }
    _lpGraphic->bindForBatch(_bProgramForBatch);
    _context.bCurColorSet = true;
    if (_nQuadVertices) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _nIndexBuffer);
        lpDriver->pointPositions(_fPositions, 2);
        // Four vertices take six indices: 12 pending vertices draw 18.
        _context.drawElements(GL_TRIANGLES, _nQuadVertices / 4 * 6);
        _nQuadVertices = 0;
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        lpDriver->pointPositions(_fPositions, 4);
        _context.drawArrays(GL_TRIANGLES, 0, _nTriangleVertices);
        _nTriangleVertices = 0;
    }
    _bBegun = false;
}

// Makes sure that four more vertices fit and that no triangles are pending, since their positions
// have another stride. Flushing ends the batch, so it is begun again with the same picture. With a
// capacity of 10 and 8 vertices pending, 8 + 4 exceeds 10 and the third quad causes a flush. On
// false the caller must add nothing.
bool KBatchShared::makeRoomForQuad() {
    if (!_bBegun || _nCapacity < 4)
        return false;
    if (_nTriangleVertices > 0 || _nQuadVertices + 4 > _nCapacity) {
        KGraphicShared *lpGraphic = _lpGraphic;
        endBatch();
        beginBatch(lpGraphic);
    }
    return true;
}

// Pending quads are flushed before the first triangle, which keeps the drawing order but costs a
// draw call at each switch of kind.
bool KBatchShared::makeRoomForTriangle() {
    if (!_bBegun || _nCapacity < 3)
        return false;
    if (_nQuadVertices > 0 || _nTriangleVertices + 3 > _nCapacity) {
        KGraphicShared *lpGraphic = _lpGraphic;
        endBatch();
        beginBatch(lpGraphic);
    }
    return true;
}

// Checks no bounds: makeRoomForQuad must have returned true just before, which also guarantees a
// picture and its surface size.
void KBatchShared::addQuad(const KCorner corners[4]) {
    // Source points are picture pixels; a picture in an atlas lies at its offset there.
    const float ax = _lpGraphic->getAtlasOffsetX(), ay = _lpGraphic->getAtlasOffsetY();
    for (int32_t i = 0; i < 4; i++) {
        const int32_t k = _nQuadVertices + i;
        const KCorner &c = corners[i];
        _fPositions[2 * k] = c.x;
        _fPositions[2 * k + 1] = c.y;
        // A picture at atlas offset 64 in a surface 256 wide maps u = 32 to (32 + 64) / 256 =
        // 0.375.
        _fUvs[2 * k] = (c.u + ax) / _fTexWidth;
        _fUvs[2 * k + 1] = (c.v + ay) / _fTexHeight;
        const float rgba[4] = {c.r, c.g, c.b, c.a};
        memcpy(&_fColors[4 * k], rgba, sizeof(rgba));
    }
    _nQuadVertices += 4;
}

// The triangle counterpart of addQuad, to be called after makeRoomForTriangle. zw carries the z
// and w that KCorner has no place for.
void KBatchShared::addTriangle(const KCorner corners[3], const float zw[3][2]) {
    const float ax = _lpGraphic->getAtlasOffsetX(), ay = _lpGraphic->getAtlasOffsetY();
    for (int32_t i = 0; i < 3; i++) {
        const int32_t k = _nTriangleVertices + i;
        const KCorner &c = corners[i];
        const float pos[4] = {c.x, c.y, zw[i][0], zw[i][1]};
        memcpy(&_fPositions[4 * k], pos, sizeof(pos));
        _fUvs[2 * k] = (c.u + ax) / _fTexWidth;
        _fUvs[2 * k + 1] = (c.v + ay) / _fTexHeight;
        const float rgba[4] = {c.r, c.g, c.b, c.a};
        memcpy(&_fColors[4 * k], rgba, sizeof(rgba));
    }
    _nTriangleVertices += 3;
}

void KBatchShared::baseColor(float fAlpha, float rgba[4]) const {
    // The null test matters because blitPerspectiveTriangleColor asks for the colour before it
    // knows whether the batch has begun.
    if (_lpGraphic && _lpGraphic->isBlitColorSet()) {
        const float *lpColor = _lpGraphic->getBlitColorValues();
        rgba[0] = lpColor[0];
        rgba[1] = lpColor[1];
        rgba[2] = lpColor[2];
        rgba[3] = lpColor[3] * fAlpha;
    } else {
        rgba[0] = rgba[1] = rgba[2] = 1;
        rgba[3] = fAlpha;
    }
}

void KBatchShared::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!makeRoomForQuad())
        return;
    // All corners take source point 0, 0, so the texture does not vary across the rectangle. The
    // picture's blit colour is not applied.
    const KCorner corners[4] = {{x1, glY(y1), 0, 0, r, g, b, a},
                                {x2, glY(y1), 0, 0, r, g, b, a},
                                {x2, glY(y2), 0, 0, r, g, b, a},
                                {x1, glY(y2), 0, 0, r, g, b, a}};
    addQuad(corners);
}

void KBatchShared::drawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g,
                                float b, float a) {
    if (!makeRoomForTriangle())
        return;
    const KCorner corners[3] = {
        {x1, glY(y1), 0, 0, r, g, b, a}, {x2, glY(y2), 0, 0, r, g, b, a}, {x3, glY(y3), 0, 0, r, g, b, a}};
    // z = 0 and w = 1 make the four-float position an ordinary flat point.
    const float zw[3][2] = {{0, 1}, {0, 1}, {0, 1}};
    addTriangle(corners, zw);
}

void KBatchShared::blitAlphaRect(float sx1, float sy1, float sx2, float sy2, float x, float y, bool bFlipX,
                                 bool bFlipY) {
    if (!makeRoomForQuad())
        return;
    float c[4];
    baseColor(1, c);
    const float left = x, right = x + (sx2 - sx1), top = glY(y), bottom = glY(y + (sy2 - sy1));
    // Flipping swaps the texture ends and leaves the corners in place, so the rectangle covers the
    // same area either way.
    const float u1 = bFlipX ? sx2 : sx1, u2 = bFlipX ? sx1 : sx2;
    const float v1 = bFlipY ? sy2 : sy1, v2 = bFlipY ? sy1 : sy2;
    const KCorner corners[4] = {{left, top, u1, v1, c[0], c[1], c[2], c[3]},
                                {right, top, u2, v1, c[0], c[1], c[2], c[3]},
                                {right, bottom, u2, v2, c[0], c[1], c[2], c[3]},
                                {left, bottom, u1, v2, c[0], c[1], c[2], c[3]}};
    addQuad(corners);
}

void KBatchShared::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle,
                                   float fZoom, float fAlpha, bool bFlipX, bool bFlipY, float cx, float cy) {
    // Invisible sprites leave before the room check, so they cannot cause a flush.
    if (fZoom <= 0 || fAlpha <= 0 || !makeRoomForQuad())
        return;
    const float w = sx2 - sx1, h = sy2 - sy1;
    // The pivot is the rectangle's centre moved by cx, cy, measured from its top left corner. With
    // x = 100, a width of 64, cx = 0 and zoom 2, px is 32, left is 100 + 32 - 64 = 68 and right is
    // 196, so the middle stays at 132.
    const float px = cx + w / 2, py = cy + h / 2;
    const float left = x + px - fZoom * px, right = left + fZoom * w;
    const float topGame = y + py - fZoom * py;
    const float top = glY(topGame), bottom = glY(topGame + fZoom * h);
    float gx[4] = {left, right, right, left};
    float gy[4] = {top, top, bottom, bottom};
    if (fAngle != 0) {
        // Turn about the pivot, which zooming left in place.
        const float fRad = fAngle * 3.1415927f / 180.0f;
        const float c = std::cos(fRad), s = std::sin(fRad);
        const float ox = x + px, oy = glY(y + py);
        for (int32_t i = 0; i < 4; i++) {
            // The y values are already GL's, which grow upward, so a positive angle turns
            // counter-clockwise in these coordinates.
            const float dx = gx[i] - ox, dy = gy[i] - oy;
            gx[i] = ox + c * dx - s * dy;
            gy[i] = oy + s * dx + c * dy;
        }
    }
    float col[4];
    baseColor(fAlpha, col);
    const float u1 = bFlipX ? sx2 : sx1, u2 = bFlipX ? sx1 : sx2;
    const float v1 = bFlipY ? sy2 : sy1, v2 = bFlipY ? sy1 : sy2;
    const KCorner corners[4] = {{gx[0], gy[0], u1, v1, col[0], col[1], col[2], col[3]},
                                {gx[1], gy[1], u2, v1, col[0], col[1], col[2], col[3]},
                                {gx[2], gy[2], u2, v2, col[0], col[1], col[2], col[3]},
                                {gx[3], gy[3], u1, v2, col[0], col[1], col[2], col[3]}};
    addQuad(corners);
}

void KBatchShared::blitFastRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fZoom,
                                   float fAlpha, float cx, float cy) {
    blitAlphaRectFx(sx1, sy1, sx2, sy2, x, y, 0, fZoom, fAlpha, false, false, cx, cy);
}

// The corners must follow one another round the quad, because the index pattern splits it between
// corners 2 and 4; a crossed order would give overlapping triangles.
void KBatchShared::blitArbitraryQuad(float su1, float sv1, float su2, float sv2, float su3, float sv3, float su4,
                                     float sv4, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                     float y4) {
    if (!makeRoomForQuad())
        return;
    float c[4];
    baseColor(1, c);
    const KCorner corners[4] = {{x1, glY(y1), su1, sv1, c[0], c[1], c[2], c[3]},
                                {x2, glY(y2), su2, sv2, c[0], c[1], c[2], c[3]},
                                {x3, glY(y3), su3, sv3, c[0], c[1], c[2], c[3]},
                                {x4, glY(y4), su4, sv4, c[0], c[1], c[2], c[3]}};
    addQuad(corners);
}

void KBatchShared::blitArbitraryQuadGradient(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                                             float su4, float sv4, float x1, float y1, float x2, float y2, float x3,
                                             float y3, float x4, float y4, float r1, float g1, float b1, float a1,
                                             float r2, float g2, float b2, float a2, float r3, float g3, float b3,
                                             float a3, float r4, float g4, float b4, float a4) {
    if (!makeRoomForQuad())
        return;
    KCorner corners[4] = {{x1, glY(y1), su1, sv1, r1, g1, b1, a1},
                          {x2, glY(y2), su2, sv2, r2, g2, b2, a2},
                          {x3, glY(y3), su3, sv3, r3, g3, b3, a3},
                          {x4, glY(y4), su4, sv4, r4, g4, b4, a4}};
    // Here the blit colour multiplies the given corner colours, alpha included, instead of
    // supplying them as baseColor does.
    if (_lpGraphic->isBlitColorSet()) {
        const float *lpTint = _lpGraphic->getBlitColorValues();
        for (KCorner &c : corners) {
            c.r *= lpTint[0];
            c.g *= lpTint[1];
            c.b *= lpTint[2];
            c.a *= lpTint[3];
        }
    }
    addQuad(corners);
}

void KBatchShared::perspectiveTriangle(const float src[6], const float pos[3][4], const float rgba[3][4]) {
    if (!makeRoomForTriangle())
        return;
    KCorner corners[3];
    float zw[3][2];
    for (int32_t i = 0; i < 3; i++) {
        // Multiplying x, y and z by w cancels the later division by w, so the point lands where it
        // was given while texture and colour are interpolated in perspective. For x = 100 and w =
        // 2 the array holds 200 and 2, which divide back to 100. The y flip must come before the
        // multiplication. A negative w counts by its size.
        const float w = std::fabs(pos[i][3]);
        corners[i] = {pos[i][0] * w, glY(pos[i][1]) * w, src[2 * i], src[2 * i + 1],
                      rgba[i][0], rgba[i][1], rgba[i][2], rgba[i][3]};
        zw[i][0] = (1 - pos[i][2]) * w;
        zw[i][1] = w;
    }
    addTriangle(corners, zw);
}

void KBatchShared::blitPerspectiveTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                                           float x1, float y1, float z1, float w1, float x2, float y2, float z2,
                                           float w2, float x3, float y3, float z3, float w3) {
    // An intensity of 1 leaves the picture's colours unchanged.
    blitPerspectiveTriangleLit(su1, sv1, su2, sv2, su3, sv3, x1, y1, z1, w1, 1, x2, y2, z2, w2, 1, x3, y3, z3, w3,
                               1);
}

void KBatchShared::blitPerspectiveTriangleLit(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                                              float x1, float y1, float z1, float w1, float i1, float x2, float y2,
                                              float z2, float w2, float i2, float x3, float y3, float z3, float w3,
                                              float i3) {
    blitPerspectiveTriangleColor(su1, sv1, su2, sv2, su3, sv3, x1, y1, z1, w1, i1, i1, i1, x2, y2, z2, w2, i2, i2,
                                 i2, x3, y3, z3, w3, i3, i3, i3);
}

void KBatchShared::blitPerspectiveTriangleColor(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                                                float x1, float y1, float z1, float w1, float r1, float g1, float b1,
                                                float x2, float y2, float z2, float w2, float r2, float g2, float b2,
                                                float x3, float y3, float z3, float w3, float r3, float g3,
                                                float b3) {
    float c[4];
    baseColor(1, c);
    const float src[6] = {su1, sv1, su2, sv2, su3, sv3};
    const float pos[3][4] = {{x1, y1, z1, w1}, {x2, y2, z2, w2}, {x3, y3, z3, w3}};
    // The corner colours scale only red, green and blue; alpha comes from the blit colour alone,
    // or is 1 without one.
    const float rgba[3][4] = {{r1 * c[0], g1 * c[1], b1 * c[2], c[3]},
                              {r2 * c[0], g2 * c[1], b2 * c[2], c[3]},
                              {r3 * c[0], g3 * c[1], b3 * c[2], c[3]}};
    perspectiveTriangle(src, pos, rgba);
}

// Has no effect without a 3D buffer, and set3dVertex then ignores its calls.
void KBatchShared::lock3dBuffer() {
    if (_vertices3d)
        _b3dLocked = true;
}

void KBatchShared::set3dVertex(int32_t nIndex, KVector3 position, KVector3 normal, KVector2 uv) {
    if (!_b3dLocked || !_vertices3d || nIndex < 0 || nIndex >= _nCapacity)
        return;
    // Eight floats fill the 32 bytes of k3dVertexBytes, in the order position, normal, texture
    // coordinates; vertex 3 starts at byte 96. The 3D draw has to read this same layout.
    const float fVertex[8] = {position.x, position.y, position.z, normal.x, normal.y, normal.z, uv.x, uv.y};
    memcpy(_vertices3d + static_cast<size_t>(nIndex) * k3dVertexBytes, fVertex, sizeof(fVertex));
}

void KBatchShared::unlock3dBuffer() {
    if (_b3dLocked && _n3dVertexBuffer >= 0) {
        // The whole capacity is uploaded, however few vertices changed. The processor copy is
        // kept, so a later lock can alter single vertices and upload again.
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(_n3dVertexBuffer));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_nCapacity) * k3dVertexBytes, _vertices3d,
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    _b3dLocked = false;
}
