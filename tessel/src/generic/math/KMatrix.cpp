// Products, determinant and inverse of KMatrix, and the builders of the simple matrices.

#include "KMatrix.h"

#include <cmath>
#include <cstring>

namespace {

/** 3 by 3 determinant of the rows r0..r2 and columns c0..c2 of a row-major 4 by 4 array. */
double minor3(const double *a, int r0, int r1, int r2, int c0, int c1, int c2) {
    return a[4 * r0 + c0] * (a[4 * r1 + c1] * a[4 * r2 + c2] - a[4 * r1 + c2] * a[4 * r2 + c1]) -
           a[4 * r0 + c1] * (a[4 * r1 + c0] * a[4 * r2 + c2] - a[4 * r1 + c2] * a[4 * r2 + c0]) +
           a[4 * r0 + c2] * (a[4 * r1 + c0] * a[4 * r2 + c1] - a[4 * r1 + c1] * a[4 * r2 + c0]);
}

/** The cofactor of element (row, col). */
double cofactor(const double *a, int row, int col) {
    // r and c keep the three remaining indices in ascending order, which the sign rule below
    // relies on; for row 1, r becomes 0, 2, 3.
    int r[3], c[3];
    for (int i = 0, n = 0; i < 4; i++)
        if (i != row)
            r[n++] = i;
    for (int j = 0, n = 0; j < 4; j++)
        if (j != col)
            c[n++] = j;
    double d = minor3(a, r[0], r[1], r[2], c[0], c[1], c[2]);
    // The sign alternates like a chessboard: (0, 0) stays positive, (0, 1) and (3, 0) are negated.
    return ((row + col) & 1) ? -d : d;
}

// Widened to double because the cofactors subtract products of similar size, where float would
// lose digits.
void toDouble(const float *m, double *a) {
    for (int i = 0; i < 16; i++)
        a[i] = m[i];
}

/** Cofactor expansion along m[0], m[4], m[8], m[12]. */
double determinantOf(const double *a) {
    double d = 0;
    for (int row = 0; row < 4; row++)
        d += a[4 * row] * cofactor(a, row, 0);
    return d;
}

} // namespace

KMatrix::KMatrix() { identity(); }

void KMatrix::identity() {
    std::memset(m, 0, sizeof(m));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

KMatrix KMatrix::operator*(const KMatrix &B) const {
    // The result is built in P while m and B.m are only read, so A = A * B and A * A both work.
    KMatrix P;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            P.m[4 * i + j] = m[4 * i] * B.m[j] + m[4 * i + 1] * B.m[4 + j] + m[4 * i + 2] * B.m[8 + j] +
                             m[4 * i + 3] * B.m[12 + j];
    return P;
}

float KMatrix::determinant() const {
    double a[16];
    toDouble(m, a);
    return (float)determinantOf(a);
}

KMatrix KMatrix::inverse() const {
    double a[16];
    toDouble(m, a);
    double det = determinantOf(a);
    // Already the identity from the constructor, so the early return below needs no further setup.
    KMatrix inv;
    // Any non-zero determinant inverts, negative ones (mirrors) included.
    if (det == 0.0 || !std::isfinite(det))
        return inv;
    // The indices swap on writing, since the inverse is the transposed cofactor matrix over the
    // determinant. For translation(5, 0, 0), cofactor (0, 3) is -5 and lands in m[12], which
    // undoes the shift.
    for (int row = 0; row < 4; row++)
        for (int col = 0; col < 4; col++)
            inv.m[4 * col + row] = (float)(cofactor(a, row, col) / det);
    return inv;
}

void KMatrix::orthoRect(float fLeft, float fRight, float fBottom, float fTop, float fNear, float fFar) {
    std::memset(m, 0, sizeof(m));
    // Maps left..right to -1..1, so the two must differ. For 0..800, m[0] is 0.0025 and m[12] is
    // -1: x = 0 gives -1 and x = 800 gives 1.
    m[0] = 2.0f / (fRight - fLeft);
    m[5] = 2.0f / (fTop - fBottom);
    m[10] = 1.0f / (fFar - fNear);
    m[12] = -(fLeft + fRight) / (fRight - fLeft);
    m[13] = -(fBottom + fTop) / (fTop - fBottom);
    // With near -1 and far 1, m[10] and m[14] are both 0.5, so z = -1 gives 0 and z = 1 gives 1.
    m[14] = fNear / (fNear - fFar);
    m[15] = 1.0f;
}

void KMatrix::translation(float tx, float ty, float tz) {
    identity();
    m[12] = tx;
    m[13] = ty;
    m[14] = tz;
}

void KMatrix::scaling(float sx, float sy, float sz) {
    std::memset(m, 0, sizeof(m));
    m[0] = sx;
    m[5] = sy;
    m[10] = sz;
    m[15] = 1.0f;
}

void KMatrix::rotationZ(float fAngle) {
    float c = std::cos(fAngle), s = std::sin(fAngle);
    std::memset(m, 0, sizeof(m));
    // The sine sits in row 0 because points are row vectors: a quarter turn takes (1, 0) to (0,
    // 1).
    m[0] = c;
    m[1] = s;
    m[4] = -s;
    m[5] = c;
    m[10] = 1.0f;
    m[15] = 1.0f;
}

KVector2 KMatrix::transform2(const KVector2 &v) const {
    KVector2 r;
    r.x = v.x * m[0] + v.y * m[4] + m[12];
    r.y = v.x * m[1] + v.y * m[5] + m[13];
    // w stays 1 for the matrices built by the simple builders here; only a fourth column other
    // than 0, 0, 0, 1 changes it.
    float w = v.x * m[3] + v.y * m[7] + m[15];
    if (w != 0.0f) {
        r.x /= w;
        r.y /= w;
    }
    return r;
}
