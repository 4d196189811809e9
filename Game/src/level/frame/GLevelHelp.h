#pragma once
// The help screen that the level's help page shows from the pause menu: its own widgets on the
// page and one step of its animation a frame. The game's help screen installs itself in
// GLevel::_lpHelp; without one the page shows only its picture and a tap leaves it.

#include "KList.h"

class GParticleSystem;
class KWidgetGraphic;

class GLevelHelp {
public:
    virtual ~GLevelHelp() = default;
    /** Builds the help screen's widgets on the page. */
    virtual void createWidgets(KWidgetGraphic *lpPage) = 0;
    /** Deletes them; called before the page is deleted. */
    virtual void destroyWidgets() = 0;
    /** Back to the help screen's first page, before the page opens. */
    virtual void reset() = 0;
    /** Runs and draws one step with the page at height y; true when the player leaves. */
    virtual bool step(float y, double fElapsedMillis, float fBlend, KList<GParticleSystem> &behind,
                      KList<GParticleSystem> &front) = 0;
};
