// The registration of the platform's one GL view.

#include "KGLView.h"

namespace {

KGLView *g_lpCurrentView = nullptr;

} // namespace

KGLView *KGLView::getCurrent() {
    return g_lpCurrentView;
}

void KGLView::setCurrent(KGLView *lpView) {
    g_lpCurrentView = lpView;
}
