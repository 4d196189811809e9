// The overlay's hooks: plain pointers, so that a window without an overlay pays one test.

#include "KWindowOverlay.h"

namespace {

KWindowOverlay::Drawer g_lpDrawer = nullptr;
KWindowOverlay::TouchFilter g_lpTouchFilter = nullptr;
KWindowOverlay::KeyFilter g_lpKeyFilter = nullptr;

} // namespace

void KWindowOverlay::setDrawer(Drawer lpDrawer) {
    g_lpDrawer = lpDrawer;
}

KWindowOverlay::Drawer KWindowOverlay::getDrawer() {
    return g_lpDrawer;
}

void KWindowOverlay::setTouchFilter(TouchFilter lpFilter) {
    g_lpTouchFilter = lpFilter;
}

KWindowOverlay::TouchFilter KWindowOverlay::getTouchFilter() {
    return g_lpTouchFilter;
}

void KWindowOverlay::setKeyFilter(KeyFilter lpFilter) {
    g_lpKeyFilter = lpFilter;
}

KWindowOverlay::KeyFilter KWindowOverlay::getKeyFilter() {
    return g_lpKeyFilter;
}
