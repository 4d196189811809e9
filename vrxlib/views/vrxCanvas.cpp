// The walk over a view tree in drawing order.

#include "vrxCanvas.h"

#include "vrxView.h"

void vrxCanvas::drawTree(vrxView &root) {
    if (root.isHidden() || root.presentation().fAlpha <= 0)
        return;
    // The top view's own coordinates are the screen's.
    const vrxRect bounds = root.bounds();
    // Only the root's bounds origin counts here; its centre and transform are not used. An origin
    // of (0, 20) puts the content at y = 20 on the screen's top edge.
    drawView(root, vrxTransform::translation(-bounds.origin.x, -bounds.origin.y), root.presentation().fAlpha,
             nullptr);
    // A root that clips leaves its cut set, and this clears it for the next drawing.
    setClip(nullptr);
}

void vrxCanvas::drawView(vrxView &view, const vrxTransform &toScreen, float fOpacity, const vrxRect *lpClip) {
    // The subviews overwrite both fields, so a view must finish its own drawing before the loop
    // below.
    _transform = toScreen;
    _fOpacity = fOpacity;
    // The size comes from the presentation, so the background and the cut follow a size that is
    // being animated.
    const vrxRect bounds = {view.bounds().origin, view.presentation().size};
    if (!view.backgroundColor().isClear())
        fillRect(bounds, view.backgroundColor());
    view.drawContent(*this, bounds);

    // Declared outside the branch because lpClip may point to it until the loop ends.
    vrxRect cut;
    if (view.clipsToBounds()) {
        cut = toScreen.applyToRect(bounds);
        // Intersecting keeps a nested view inside the cuts of all the views above it.
        if (lpClip)
            cut = cut.intersection(*lpClip);
        lpClip = &cut;
        setClip(lpClip);
    }
    for (const auto &lpSub : view.subviews()) {
        const vrxViewState &s = lpSub->presentation();
        if (lpSub->isHidden() || s.fAlpha <= 0)
            continue;
        const vrxRect subBounds = lpSub->bounds();
        // Moving the view's middle to the origin first makes its transform turn and scale about
        // the centre. With no transform, a 40 by 20 view centred at (100, 50) has its corner at
        // (-20, -10), then at (80, 40) in its parent.
        const vrxTransform toCentre = vrxTransform::translation(-(subBounds.origin.x + s.size.width / 2),
                                                                -(subBounds.origin.y + s.size.height / 2));
        const vrxTransform toParent = vrxTransform::translation(s.center.x, s.center.y).after(s.transform.after(toCentre));
        // Opacities multiply down the tree: 0.5 inside 0.5 draws at 0.25.
        drawView(*lpSub, toScreen.after(toParent), fOpacity * s.fAlpha, lpClip);
        // A subview's cut ends with it.
        if (lpSub->clipsToBounds())
            setClip(lpClip);
    }
}
