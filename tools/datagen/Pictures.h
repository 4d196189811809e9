#pragma once
// The table of every picture of the game's resource table, with the size each is painted at
// and the painter that makes it.

#include "Canvas.h"
#include "LevelDesign.h"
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

/** Appends one picture to a table. */
void addPicture(std::vector<PictureSpec> &table, const std::string &name, int width, int height,
                std::function<Canvas(int, int)> paint, std::vector<CellGrid> cells = {});

// Each art file adds the pictures it paints.
void addBallPictures(std::vector<PictureSpec> &table);
void addUiPictures(std::vector<PictureSpec> &table);
void addInterfacePictures(std::vector<PictureSpec> &table);
void addMachinePictures(std::vector<PictureSpec> &table);
void addWorldPictures(std::vector<PictureSpec> &table);
void addScreenPictures(std::vector<PictureSpec> &table);

// Painters that other art files reuse.
/** The game's title (also on the loading screen). */
Canvas paintLogo(int width, int height);
/** The logo's "HD" under its title, centred across a picture of that width. */
void paintLogoHD(Canvas &c, int width);
/** A level background of a world; variant 4 is the duel background (also the arena thumbnails). */
Canvas paintWorldBackground(int width, int height, int world, int variant);
/** The same with the track of a level design painted in (none when design is null). */
Canvas paintLevelBackground(int width, int height, int world, int variant, const LevelDesign *design);

} // namespace datagen
