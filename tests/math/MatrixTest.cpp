// KMatrix: composition order, the fast products against operator*, inverses (mirrors
// included), the projection's corners and the homogeneous divide.

#include "KMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

struct Point3 {
    float x, y, z;
};

// Points are row vectors: each coordinate is multiplied down a column of m, and the translation
// sits in m[12] to m[14]. The w column (m[3], m[7], m[11], m[15]) is left out, so this holds only
// for matrices that keep w at 1.
Point3 apply(const KMatrix &M, Point3 p) {
    const float *m = M.m;
    return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
            p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}

// A tolerance of 0 demands equal elements.
void expectNear(const KMatrix &a, const KMatrix &b, float fTolerance, const char *lpszWhat) {
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(a.m[i], b.m[i], fTolerance) << lpszWhat << ", element " << i;
}

// All 16 elements are random, the w column too, so a fast product that assumed an affine matrix
// would show up.
KMatrix randomMatrix(std::mt19937 &rng) {
    std::uniform_real_distribution<float> dist(-4.0f, 4.0f);
    KMatrix M;
    for (float &v : M.m)
        v = dist(rng);
    return M;
}

// The left factor acts first. T * S moves the origin to (1, 2, 3) and then doubles it to (2, 4,
// 6); S * T scales the origin, which stays put, and then moves it to (1, 2, 3). A positive quarter
// turn takes +x to +y.
TEST(Matrix, CompositionOrder) {
    KMatrix T, S;
    T.translation(1, 2, 3);
    S.scaling(2, 2, 2);

    Point3 p = apply(T * S, {0, 0, 0});
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, 4);
    EXPECT_FLOAT_EQ(p.z, 6);

    p = apply(S * T, {0, 0, 0});
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 3);

    KMatrix R;
    R.rotationZ(3.14159265f / 2);
    p = apply(R, {1, 0, 0});
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);
}

// Every fast form puts its operation to the left of M, so it acts before M does. The seed is
// fixed, which makes a failing round repeatable.
TEST(Matrix, FastFormsEqualFullProducts) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> dist(-5.0f, 5.0f);
    const float fTol = 1e-4f;

    for (int round = 0; round < 50; round++) {
        KMatrix M = randomMatrix(rng);
        float a = dist(rng), b = dist(rng), c = dist(rng), angle = dist(rng);

        KMatrix T, S, S2, R, got;
        T.translation(a, b, c);
        S.scaling(a, b, c);
        S2.scaling(a, b, 1);
        R.rotationZ(angle);
        KMatrix T2;
        T2.translation(a, b, 0);

        got.applyTranslation2d(a, b, M);
        expectNear(got, T2 * M, fTol, "applyTranslation2d");
        got.applyScaling2d(a, b, M);
        expectNear(got, S2 * M, fTol, "applyScaling2d");
        got.applyRotationZ(angle, M);
        expectNear(got, R * M, fTol, "applyRotationZ");
        got.multiplyScaling(S, M);
        expectNear(got, S * M, fTol, "multiplyScaling");
        got.multiplyRotationZ(R, M);
        expectNear(got, R * M, fTol, "multiplyRotationZ");
        got.multiplyTranslation(T, M);
        expectNear(got, T * M, fTol, "multiplyTranslation");

        // The destination may be the source itself.
        KMatrix inPlace = M;
        // An element written before its old value is read would spoil these results. Each step
        // goes on the left of the last, hence the nesting below, and the tolerance is wider
        // because rounding adds up over four products.
        inPlace.applyRotationZ(angle, inPlace);
        inPlace.applyTranslation2d(a, b, inPlace);
        inPlace.multiplyTranslation(T, inPlace);
        inPlace.multiplyScaling(S, inPlace);
        expectNear(inPlace, S * (T * (T2 * (R * M))), 1e-3f, "in place");
    }
}

TEST(Matrix, InverseTimesMatrixIsIdentity) {
    KMatrix mirror;
    mirror.scaling(-1, 1, 1);
    KMatrix moved;
    moved.translation(10, -20, 3);
    KMatrix turned;
    turned.rotationZ(0.7f);
    KMatrix mirroredScene = turned * mirror * moved;

    std::mt19937 rng(7);
    KMatrix random = randomMatrix(rng);

    const KMatrix *cases[] = {&mirror, &moved, &turned, &mirroredScene, &random};
    const KMatrix identity;
    for (const KMatrix *M : cases) {
        // A singular matrix inverts to the identity, which would make the checks below fail for a
        // misleading reason.
        ASSERT_NE(M->determinant(), 0.0f);
        expectNear(*M * M->inverse(), identity, 1e-4f, "M * inverse");
        expectNear(M->inverse() * *M, identity, 1e-4f, "inverse * M");
    }
    EXPECT_FLOAT_EQ(mirror.determinant(), -1.0f);
    EXPECT_FLOAT_EQ(mirror.inverse().m[0], -1.0f);
}

TEST(Matrix, SingularInverseIsIdentity) {
    KMatrix flat;
    flat.scaling(1, 0, 1);
    EXPECT_EQ(flat.determinant(), 0.0f);
    // Relies on a new KMatrix being the identity, as the inverse test above does.
    expectNear(flat.inverse(), KMatrix(), 0, "singular");
}

// Screen y runs down while the projected y runs up, so the top left corner maps to (-1, 1). Depth
// keeps the range 0 to 1: z 0.5 stays 0.5.
TEST(Matrix, OrthoRectCorners) {
    KMatrix P;
    P.orthoRect(0, 800, 600, 0, 0, 1);
    struct {
        Point3 in, out;
    } cases[] = {
        {{0, 0, 0}, {-1, 1, 0}},
        {{800, 600, 1}, {1, -1, 1}},
        {{400, 300, 0.5f}, {0, 0, 0.5f}},
    };
    for (const auto &c : cases) {
        Point3 p = apply(P, c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-6);
        EXPECT_NEAR(p.y, c.out.y, 1e-6);
        EXPECT_NEAR(p.z, c.out.z, 1e-6);
    }
}

TEST(Matrix, Transform2DividesByW) {
    KMatrix M;
    M.m[12] = 4;
    M.m[15] = 2;
    // Only the translation in x and w differ from the identity: x is (2 + 4) / 2 = 3 and y is 6 /
    // 2 = 3.
    KVector2 v = M.transform2({2, 6});
    EXPECT_FLOAT_EQ(v.x, 3);
    EXPECT_FLOAT_EQ(v.y, 3);

    // w' = x * m[3] + y * m[7] + m[15] = 0: the coordinates come back undivided.
    KMatrix Z;
    // For the point (2, 5) this gives w' = 2 * 1 + 5 * 0 - 2 = 0.
    Z.m[3] = 1;
    Z.m[15] = -2;
    v = Z.transform2({2, 5});
    EXPECT_FLOAT_EQ(v.x, 2);
    EXPECT_FLOAT_EQ(v.y, 5);
}

} // namespace
