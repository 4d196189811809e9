#pragma once
// The help panel on the generated data set: the build's bundle mounted, the texts of a language
// (English unless the test names another) and its real small font. With a window (bWindow), also a real headless window of 800 by 600
// drawable pixels, the panel's pictures loaded, the shared batch and the particles.

#include "GGame.h"
#include "GGameFixture.h"
#include "HeadlessWindow.h"
#include "KList.h"

#include <memory>

class GParticleSystem;
class GText;
class KWidget;
class KWidgetGraphic;

namespace helptest {

class BundleFixture : public ggametest::GGameFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    /** The window, pictures, batch and particles; false when no window could be made. */
    bool openWindow();
    /** The help panel built on a new root: its background (picture 30) on layer 3. */
    void buildPanel();
    /** The language of the texts and the font. */
    virtual const char *language() const { return "english"; }

    std::unique_ptr<orvtest::HeadlessWindow> _lpWindow;
    std::unique_ptr<KWidget> _lpRoot;
    KWidgetGraphic *_lpPanel = nullptr;
    GText *_lpSmall = nullptr;
    /** The help blocks as they were: some languages move a block when the panel is built. */
    GGame::GHelpSquare _savedSquares[GGame::kHelpSquares] = {};
    KList<GParticleSystem> _listA, _listB;
};

} // namespace helptest
