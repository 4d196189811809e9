// The overlay's hooks: plain pointers, so that a window without an overlay pays one test.

#include "KWindowOverlay.h"

namespace {

// Keeps four process-wide function pointers that the setters replace and the getters hand back, so
// that the window can look up what an overlay plugged in. The drawer and the filters are only
// stored here, while the modal check is also called.
KWindowOverlay::Drawer g_lpDrawer = nullptr;
KWindowOverlay::TouchFilter g_lpTouchFilter = nullptr;
KWindowOverlay::KeyFilter g_lpKeyFilter = nullptr;
KWindowOverlay::ModalCheck g_lpModalCheck = nullptr;

} // namespace

// Passing null takes the drawer out again.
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

void KWindowOverlay::setModalCheck(ModalCheck lpCheck) {
    g_lpModalCheck = lpCheck;
}

bool KWindowOverlay::isShowingModal() {
    return g_lpModalCheck && g_lpModalCheck();
}
