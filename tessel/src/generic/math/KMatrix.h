#pragma once
// The engine's 4 by 4 transformation matrix, kept in the memory order OpenGL takes directly.
// Points are row vectors multiplied from the left, so A * B applies A first, then B.
// The ES 2.0 back end builds its projection and per-blit matrices with it, the gesture
// areas invert it to map touches.

struct KVector2 {
    float x = 0;
    float y = 0;
};

class KMatrix {
public:
    /** m[12], m[13], m[14] hold the translation; m[0], m[5], m[10], m[15] the diagonal. */
    float m[16];

    /** Constructs the identity. */
    KMatrix();

    void identity();
    /** The product this x B: applies this first, B second. */
    KMatrix operator*(const KMatrix &B) const;
    float determinant() const;
    /** The inverse, or the identity when the matrix cannot be inverted. */
    KMatrix inverse() const;

    /** Orthographic projection; depth maps near..far to 0..1. */
    void orthoRect(float fLeft, float fRight, float fBottom, float fTop, float fNear, float fFar);
    void translation(float tx, float ty, float tz);
    void scaling(float sx, float sy, float sz);
    /** Rotation about z by an angle in radians (x' = x cos - y sin, y' = x sin + y cos). */
    void rotationZ(float fAngle);

    /** Transforms (x, y, 0, 1); divides by w' unless w' is 0. */
    KVector2 transform2(const KVector2 &v) const;

    // Direct products with fewer multiplications; M may be this matrix itself.
    /** this = translation(tx, ty, 0) x M. */
    void applyTranslation2d(float tx, float ty, const KMatrix &M);
    /** this = scaling(sx, sy, 1) x M. */
    void applyScaling2d(float sx, float sy, const KMatrix &M);
    /** this = rotationZ(angle) x M. */
    void applyRotationZ(float fAngle, const KMatrix &M);
    /** this = S x M, reading only S's diagonal m[0], m[5], m[10]. */
    void multiplyScaling(const KMatrix &S, const KMatrix &M);
    /** this = R x M, reading only R's m[0], m[1], m[4], m[5]. */
    void multiplyRotationZ(const KMatrix &R, const KMatrix &M);
    /** this = T x M, reading only T's m[12], m[13], m[14]. */
    void multiplyTranslation(const KMatrix &T, const KMatrix &M);
};
