#pragma once
// The window's pure arithmetic, kept apart from GL so that it can be checked without a display:
// touch translation from device pixels to the game screen, the scissor box of a clip rectangle,
// where the game's 4:3 area sits in the drawable, where a desktop window opens, and the frame
// pacing sleep.

#include "KOrientation.h"

#include <cstdint>

/** The sizes and turn that map the game screen onto the device's colour buffer. */
struct KWindowGeometry {
    int32_t nBackingWidth = 0, nBackingHeight = 0; // device pixels of the colour buffer
    int32_t nSysWidth = 0, nSysHeight = 0;         // the game screen along the device's axes
    int32_t nOrientation = K_ORIENTATION_LANDSCAPE_RIGHT;
    bool bAutoRotate = false;
};

/** Maps one device-pixel point to game coordinates (integer divisions truncating toward zero). */
void kTranslateTouchPoint(const KWindowGeometry &geo, int32_t &nX, int32_t &nY);

/** A scissor box in backing pixels: left, bottom, width, height. */
struct KScissorBox {
    int32_t nX = 0, nY = 0, nWidth = 0, nHeight = 0;
};

/** The scissor box of a clip rectangle already clamped to the drawing surface. */
KScissorBox kComputeScissorBox(const KWindowGeometry &geo, bool bRenderTarget, int32_t x1, int32_t y1,
                               int32_t x2, int32_t y2);

/** The game's area in a drawable, in drawable pixels from the bottom left: the largest 4:3
 *  rectangle, centred, with black bars on the two sides of any other shape. */
struct KGameArea {
    int32_t nX = 0, nY = 0, nWidth = 0, nHeight = 0;
};

KGameArea kGameArea(int32_t nDrawableWidth, int32_t nDrawableHeight);

/** A desktop window's size: the wanted size where it fits the usable part of the screen, else
 *  the largest size of the same shape that does, never below the minimum. An unknown screen
 *  (no size) keeps the wanted size. */
struct KWindowSize {
    int32_t nWidth = 0, nHeight = 0;
};

KWindowSize kFitWindowSize(int32_t nWantedWidth, int32_t nWantedHeight, int32_t nScreenWidth, int32_t nScreenHeight,
                           int32_t nMinWidth, int32_t nMinHeight);

/** A rectangle of the desktop in window units: left, top, width, height. */
struct KDesktopRect {
    int32_t nX = 0, nY = 0, nWidth = 0, nHeight = 0;
};

/** What a window manager's frame adds around a window's own area, in window units. */
struct KFrameExtents {
    int32_t nLeft = 0, nRight = 0, nTop = 0, nBottom = 0;
};

/** Where a desktop window's own area goes: its size fitted (as kFitWindowSize) to the usable
 *  area less the frame, and the window with its frame centred on the usable area. A window that
 *  cannot fit (its minimum size) keeps its frame's top left corner on the area. An unknown area
 *  (no size) keeps the wanted size at the area's corner. */
KDesktopRect kPlaceWindow(int32_t nWantedWidth, int32_t nWantedHeight, const KDesktopRect &usable,
                          const KFrameExtents &frame, int32_t nMinWidth, int32_t nMinHeight);

/** Microseconds to sleep after a frame that took nElapsedMs; 0 for none. A negative rate never
 *  sleeps, rate 0 paces at 60 frames a second. */
int64_t kPacingSleepMicroseconds(int32_t nMaxFrameRate, int64_t nElapsedMs);

/** What the view knows of how the display paces its buffer swaps. */
struct KSwapPacing {
    /** The swap interval of one frame (vertical sync) was accepted. */
    bool bVsync = false;
    /** The display's refresh rate in Hz; 0 when unknown (taken as 60). */
    int32_t nRefreshRate = 0;
    /** The mean time of the last swaps in milliseconds. */
    double fMeanSwapMs = 0;
};

/** True when vertical sync is known to pace the frames at no more than the frame-rate cap: the
 *  interval was accepted, the swaps are seen to wait (a quarter of a refresh at least, since
 *  some drivers accept the interval and never wait) and the display refreshes no faster than
 *  the cap allows. The pacing sleep would then only add a second wait. */
bool kVsyncPacesFrames(int32_t nMaxFrameRate, const KSwapPacing &swap);

#include "KMatrix.h"

/** The sizes that the 2D world view is built from. */
struct KWorldViewSizes {
    KWindowGeometry geo;
    int32_t nGameWidth = 0, nGameHeight = 0;
    bool bRenderTarget = false;
    int32_t nRenderWidth = 0, nRenderHeight = 0;
};

/** Projection of the world view: orthographic over the surface, turned by the orientation. */
KMatrix kWorldProjection(const KWorldViewSizes &sizes);
/** Model-view of the world view: offset, turn and zoom about the screen centre. */
KMatrix kWorldModelView(const KWorldViewSizes &sizes, float x, float y, float fAngleDegrees, float fZoom);
/** Model-view for a matrix given in game coordinates (setWorldMatrix). */
KMatrix kWorldMatrix(const KWorldViewSizes &sizes, const KMatrix &mat);
/** The 3D projection: the game's projection turned for the orientation, times the camera. */
KMatrix k3dProjection(const KWorldViewSizes &sizes, const KMatrix &projection, const KMatrix &camera);
