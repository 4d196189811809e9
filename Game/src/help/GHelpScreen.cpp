// The level's help page drawn by the game's help panel (see GHelpScreen.h).

#include "GHelpScreen.h"

#include "GGame.h"
#include "GLevelHelp.h"

namespace {

class GLevelHelpPanel : public GLevelHelp {
public:
    void createWidgets(KWidgetGraphic *lpPage) override { GGame::createHelpWidgets(lpPage); }
    void destroyWidgets() override { GGame::destroyHelpWidgets(); }
    void reset() override { GGame::resetHelp(); }
    bool step(float y, double fElapsedMillis, float fBlend, KList<GParticleSystem> &behind,
              KList<GParticleSystem> &front) override {
        return GGame::doHelp(y, fElapsedMillis, fBlend, behind, front);
    }
};

} // namespace

namespace GHelpScreen {

GLevelHelp *forLevel() {
    static GLevelHelpPanel g_panel;
    return &g_panel;
}

} // namespace GHelpScreen
