#pragma once
// The library's plane, shared by its utilities and its view kit: points, sizes, rectangles
// (origin at the top left, y downwards) and affine transforms, x' = a x + c y + tx and
// y' = b x + d y + ty, so that a positive angle turns clockwise on the screen.

#include <cstdint>

struct vrxPoint {
    float x = 0, y = 0;
    bool operator==(const vrxPoint &) const = default;
};

struct vrxSize {
    float width = 0, height = 0;
    bool operator==(const vrxSize &) const = default;
};

struct vrxRect {
    vrxPoint origin;
    vrxSize size;

    static vrxRect make(float x, float y, float w, float h) { return {{x, y}, {w, h}}; }
    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width / 2; }
    float midY() const { return origin.y + size.height / 2; }
    /** Left and top edges inside, right and bottom edges outside. */
    bool contains(vrxPoint p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    /** The common part; an empty rectangle when they do not meet. */
    vrxRect intersection(const vrxRect &other) const;
    bool operator==(const vrxRect &) const = default;
};

struct vrxTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static vrxTransform identity() { return {}; }
    static vrxTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static vrxTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static vrxTransform rotation(float fRadians);

    bool isIdentity() const { return *this == vrxTransform{}; }
    vrxPoint apply(vrxPoint p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /** This transform applied after `first`. */
    vrxTransform after(const vrxTransform &first) const;
    /** The transform that undoes this one; false when it has none (a zero scale). */
    bool invert(vrxTransform &inverse) const;
    /** The smallest upright rectangle that holds the transformed rectangle. */
    vrxRect applyToRect(const vrxRect &rect) const;
    bool operator==(const vrxTransform &) const = default;
};
