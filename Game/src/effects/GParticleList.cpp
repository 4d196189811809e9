// The operations on lists of particle systems: move and prune, offset, draw, empty.

#include "GGame.h"
#include "GParticleSystem.h"
#include "KBatch.h"

// Runs whole lists of particle systems through their life. Each tick moveList prunes finished
// systems and moves the rest, and each frame blitList opens one batch that the systems' render
// calls share. The shared alpha mode links those calls.
void GParticleSystem::moveList(KList<GParticleSystem> &list, const GPoint &offset) {
    GParticleSystem *lpNext = nullptr;
    for (GParticleSystem *lp = list._lpHead; lp; lp = lpNext) {
        // Read before the system can be deleted, because its link goes with it.
        lpNext = static_cast<GParticleSystem *>(lp->_lpNext);
        if (lp->_bAllDead) {
            list.remove(lp);
            delete lp;
            continue;
        }
        lp->_fOffsetX = static_cast<float>(offset.x);
        lp->_fOffsetY = static_cast<float>(offset.y);
        lp->move();
    }
}

void GParticleSystem::offsetList(KList<GParticleSystem> &list, const GPoint &offset) {
    for (GParticleSystem *lp = list._lpHead; lp; lp = static_cast<GParticleSystem *>(lp->_lpNext)) {
        lp->_fOffsetX = static_cast<float>(offset.x);
        lp->_fOffsetY = static_cast<float>(offset.y);
    }
}

void GParticleSystem::blitList(KList<GParticleSystem> &list, const GRectangle &cover) {
    if (!list._lpHead || !_lpBatch || !_lpParticleGraphics)
        return;
    GGame::setDithering(false);
    _lpBatch->beginBatch(_lpParticleGraphics);
    for (GParticleSystem *lp = list._lpHead; lp; lp = static_cast<GParticleSystem *>(lp->_lpNext))
        lp->render(cover);
    // No behaviour has mode -1, so the first system of the next list sets its own mode again.
    _nCurAlphaMode = -1;
    _lpBatch->endBatch();
    GGame::setDithering(true);
}

void GParticleSystem::destroyList(KList<GParticleSystem> &list) {
    kDeleteAll(list);
}
