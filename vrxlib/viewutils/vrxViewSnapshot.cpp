// The picture of a view: the game's frame while its OpenGL view is up, else the view painted in
// memory.

#include "vrxViewUtils.h"

#include "KGLView.h"
#include "KImage.h"
#include "KQRN.h"
#include "vrxBitmapCanvas.h"
#include "vrxView.h"

#include <algorithm>
#include <cmath>

std::unique_ptr<KImage> vrxViewUtils::createImageFromView(vrxView &view) {
    KGLView *lpGLView = KGLView::getCurrent();
    if (lpGLView && lpGLView->isInitialized())
        return vrxutils::createImageFromOpenGLView();

    const vrxSize size = view.bounds().size;
    // Rounded up so that a part of a point still gets a whole pixel: 100.2 by 50 points give 101
    // by 50 pixels.
    const double fWidth = std::ceil(size.width), fHeight = std::ceil(size.height);
    // Written as a negated test so that a NaN size, which fails every comparison, is refused too.
    // The cap of 1e9 comes before the cast because converting an infinite or huge double to an
    // integer is undefined.
    if (!(fWidth >= 1 && fHeight >= 1 && KImage::checkImageSize(static_cast<int64_t>(std::min(fWidth, 1e9)),
                                                                 static_cast<int64_t>(std::min(fHeight, 1e9)), "vrxlib"))) {
        KQRN::logMessage("vrxlib: no picture of a view of %gx%g points", size.width, size.height);
        return nullptr;
    }
    vrxBitmapCanvas canvas(static_cast<int32_t>(fWidth), static_cast<int32_t>(fHeight));
    canvas.drawTree(view);
    return canvas.toImage();
}
