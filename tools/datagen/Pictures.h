#pragma once
// The table of every picture of the game's resource table, with the size each is painted at
// and the painter that makes it.

#include "Canvas.h"
#include "OutputFile.h"
#include "Sheet.h"

#include <functional>
#include <string>
#include <vector>

namespace datagen {

/** A grid of cells the game reads frames from (for the preview's outlines). */
struct CellGrid {
    SheetLayout layout;
    int count;
};

struct PictureSpec {
    std::string name;  // file name in data/images/
    int width, height;
    std::function<Canvas(int width, int height)> paint;
    std::vector<CellGrid> cells;
};

/** Every picture, in resource-id order (the language variants of the channel card included). */
const std::vector<PictureSpec> &pictureTable();
/** Finds a picture by file name; null when there is none. */
const PictureSpec *findPicture(const std::string &name);
/** Paints and encodes one picture at "data/images/<name>". */
OutputFile makePicture(const PictureSpec &spec);

// Painters, grouped by the file that holds them.
Canvas paintBallSheet(int width, int height, int topColour, int bottomColour);
Canvas paintMetalBallSheet(int width, int height);
Canvas paintLoadingBalls(int width, int height);
Canvas paintLaunchBalls(int width, int height);
Canvas paintBalloons(int width, int height);
Canvas paintBonusBase(int width, int height);
Canvas paintBonusAnim(int width, int height, int sheet);
Canvas paintBonusCoin(int width, int height);
Canvas paintNozzle(int width, int height);
Canvas paintButtonStrip(int width, int height);
Canvas paintCard(int width, int height);
Canvas paintFramedWindow(int width, int height, float wx0, float wy0, float wx1, float wy1);
Canvas paintHudBar(int width, int height);
Canvas paintDigits(int width, int height);
Canvas paintTutorialFrame(int width, int height);
Canvas paintCursor(int width, int height);
Canvas paintCrosshairCursor(int width, int height);
Canvas paintTabletButtons(int width, int height);
Canvas paintGameServiceButtons(int width, int height);
Canvas paintLogo(int width, int height);
Canvas paintLauncher(int width, int height, const Color &metal, const Color &glass);
Canvas paintCannonBase(int width, int height, const Color &metal);
Canvas paintCannonAnim(int width, int height, const Color &metal, const Color &glow);
Canvas paintExit(int width, int height, const Color &swirl);
Canvas paintMenuMachine(int width, int height);
Canvas paintMenuMechanism(int width, int height, bool right);
Canvas paintPuzzleItems(int width, int height);
Canvas paintPuzzleAnim(int width, int height, bool burst);
Canvas paintParticles(int width, int height);
Canvas paintWorldBackground(int width, int height, int world, int variant);
Canvas paintOverlaySheet(int width, int height, int world);
Canvas paintWorldMap(int width, int height);
Canvas paintMapOverview(int width, int height);
Canvas paintChannelCard(int width, int height);
Canvas paintLoadingScreen(int width, int height);
Canvas paintMenuBackground(int width, int height);
Canvas paintDisc(int width, int height, const Color &face);
Canvas paintDiscCover(int width, int height);
Canvas paintPanelScreen(int width, int height, int kind);
Canvas paintStoryDesk(int width, int height);
Canvas paintStoryPaper(int width, int height, int page);
Canvas paintCelebration(int width, int height);
Canvas paintShopBackground(int width, int height);
Canvas paintSkyWithBalloons(int width, int height);
Canvas paintArena(int width, int height);
Canvas paintArenaMiniatures(int width, int height);
Canvas paintSmallScreen(int width, int height);
Canvas paintInterfaceAtlas(int width, int height);

} // namespace datagen
