// The specialised products of KMatrix: each equals building the simple matrix and calling
// operator*, with only the multiplications that matter. They run for every transformed blit.
// The source M may be the destination itself, so rows are read before any is written.

#include "KMatrix.h"

void KMatrix::applyTranslation2d(float tx, float ty, const KMatrix &M) {
    float row3[4];
    for (int j = 0; j < 4; j++)
        row3[j] = tx * M.m[j] + ty * M.m[4 + j] + M.m[12 + j];
    if (this != &M)
        for (int i = 0; i < 12; i++)
            m[i] = M.m[i];
    for (int j = 0; j < 4; j++)
        m[12 + j] = row3[j];
}

void KMatrix::applyScaling2d(float sx, float sy, const KMatrix &M) {
    for (int j = 0; j < 4; j++) {
        m[j] = sx * M.m[j];
        m[4 + j] = sy * M.m[4 + j];
    }
    if (this != &M)
        for (int i = 8; i < 16; i++)
            m[i] = M.m[i];
}

void KMatrix::multiplyRotationZ(const KMatrix &R, const KMatrix &M) {
    float r0 = R.m[0], r1 = R.m[1], r4 = R.m[4], r5 = R.m[5];
    for (int j = 0; j < 4; j++) {
        float a = M.m[j], b = M.m[4 + j];
        m[j] = r0 * a + r1 * b;
        m[4 + j] = r4 * a + r5 * b;
    }
    if (this != &M)
        for (int i = 8; i < 16; i++)
            m[i] = M.m[i];
}

void KMatrix::applyRotationZ(float fAngle, const KMatrix &M) {
    KMatrix R;
    R.rotationZ(fAngle);
    multiplyRotationZ(R, M);
}

void KMatrix::multiplyScaling(const KMatrix &S, const KMatrix &M) {
    float s0 = S.m[0], s5 = S.m[5], s10 = S.m[10];
    for (int j = 0; j < 4; j++) {
        m[j] = s0 * M.m[j];
        m[4 + j] = s5 * M.m[4 + j];
        m[8 + j] = s10 * M.m[8 + j];
    }
    if (this != &M)
        for (int j = 12; j < 16; j++)
            m[j] = M.m[j];
}

void KMatrix::multiplyTranslation(const KMatrix &T, const KMatrix &M) {
    float t12 = T.m[12], t13 = T.m[13], t14 = T.m[14];
    float row3[4];
    for (int j = 0; j < 4; j++)
        row3[j] = t12 * M.m[j] + t13 * M.m[4 + j] + t14 * M.m[8 + j] + M.m[12 + j];
    if (this != &M)
        for (int i = 0; i < 12; i++)
            m[i] = M.m[i];
    for (int j = 0; j < 4; j++)
        m[12 + j] = row3[j];
}
