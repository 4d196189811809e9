#pragma once
// Signed-distance functions of the shapes the painters use (negative inside, in pixels).
// Combined with Canvas::fillShape they give anti-aliased edges without supersampling.

#include <cmath>
#include <vector>

namespace datagen::sdf {

inline float circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

inline float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    float k = std::sqrt(dx * dx + dy * dy);
    return (k - 1.0f) * std::min(rx, ry);
}

/** Box [x0,x1]x[y0,y1] with corners rounded by r. */
inline float roundBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
    float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

/** Ring of radius r and half thickness t. */
inline float ring(float x, float y, float cx, float cy, float r, float t) {
    return std::fabs(std::hypot(x - cx, y - cy) - r) - t;
}

/** Capsule around the segment (ax,ay)-(bx,by) with radius r. */
inline float segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - dx * t, py - dy * t) - r;
}

/** Any simple polygon (points as x0,y0,x1,y1,...). */
inline float polygon(float x, float y, const std::vector<float> &pts) {
    size_t n = pts.size() / 2;
    if (n < 3) return 1e9f;
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float xi = pts[2 * i], yi = pts[2 * i + 1], xj = pts[2 * j], yj = pts[2 * j + 1];
        float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
        float len2 = ex * ex + ey * ey;
        float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
        if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) inside = !inside;
    }
    return inside ? -d : d;
}

/** Points of a regular star (spikes points, outer radius ro, inner ri), first spike up. */
inline std::vector<float> starPoints(float cx, float cy, int spikes, float ro, float ri, float turn = 0.0f) {
    std::vector<float> pts;
    for (int i = 0; i < spikes * 2; i++) {
        float a = float(M_PI) * i / spikes - float(M_PI) / 2 + turn;
        float r = (i % 2) ? ri : ro;
        pts.push_back(cx + r * std::cos(a));
        pts.push_back(cy + r * std::sin(a));
    }
    return pts;
}

/** Points of a regular polygon with n corners, first corner up. */
inline std::vector<float> regularPoints(float cx, float cy, int n, float r, float turn = 0.0f) {
    std::vector<float> pts;
    for (int i = 0; i < n; i++) {
        float a = 2.0f * float(M_PI) * i / n - float(M_PI) / 2 + turn;
        pts.push_back(cx + r * std::cos(a));
        pts.push_back(cy + r * std::sin(a));
    }
    return pts;
}

} // namespace datagen::sdf
