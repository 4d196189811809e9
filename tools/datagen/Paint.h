#pragma once
// The look's recurring elements, painted the same way everywhere: glossy balls with their
// colour-blind marks, bevelled brass-rimmed panels, buttons, glows and gradients.

#include "Canvas.h"

namespace datagen {

/** Vertical gradient over a rectangle. */
void verticalGradient(Canvas &c, int x0, int y0, int x1, int y1, const Color &top, const Color &bottom);
/** Radial glow (additive-looking soft light) of radius r. */
void softGlow(Canvas &c, float cx, float cy, float r, const Color &colour, float strength = 1.0f);

/** The mark that tells ball colour 0..5 apart: ring, triangle, square, star, cross, crescent.
 *  Distance in the mark's unit space (radius about 1). */
float markDistance(int mark, float u, float v);

struct BallLook {
    Color base;
    int mark = -1;        // -1: no mark
    float spin = 0.0f;    // rolling turn in 0..1
    bool metal = false;   // steel look (no hue)
    float opacity = 1.0f;
};
/** A shaded glossy sphere with outline, rim light and highlight. */
void paintBall(Canvas &c, float cx, float cy, float r, const BallLook &look);

struct PanelLook {
    Color face = {0.14f, 0.19f, 0.42f, 1.0f};
    Color rim = {0.76f, 0.54f, 0.18f, 1.0f};
    float radius = 18.0f;
    float rimWidth = 7.0f;
    float opacity = 1.0f;
};
/** A rounded panel: dark outline, brass rim with bevel, gradient face, inner highlight. */
void paintPanel(Canvas &c, float x0, float y0, float x1, float y1, const PanelLook &look);

/** A button face in one of the five states (0 disabled, 1 normal, 2 over, 3 pressed, 4 selected). */
void paintButton(Canvas &c, float x0, float y0, float x1, float y1, int state, const Color &face);

/** A rivet / bolt head. */
void paintRivet(Canvas &c, float cx, float cy, float r);
/** A gear with teeth, filled with brass shading; turn in radians. */
void paintGear(Canvas &c, float cx, float cy, float r, int teeth, float turn, const Color &metal);

/** Darkens the picture's edges (a vignette) by strength. */
void vignette(Canvas &c, float strength);

} // namespace datagen
