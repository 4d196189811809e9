// The picture table: file names as the game's resource table spells them, the sizes and
// cell layouts the drawing code reads, and the painter of each.

#include "Pictures.h"

#include "Palette.h"
#include "PictureWriter.h"

#include <string>

namespace datagen {
namespace {


std::vector<PictureSpec> buildTable() {
    std::vector<PictureSpec> t;
    addScreenPictures(t);
    addUiPictures(t);
    addInterfacePictures(t);
    addMachinePictures(t);
    addWorldPictures(t);
    addBallPictures(t);
    return t;
}

} // namespace

void addPicture(std::vector<PictureSpec> &table, const std::string &name, int width, int height,
                std::function<Canvas(int, int)> paint, std::vector<CellGrid> cells) {
    table.push_back({name, width, height, std::move(paint), std::move(cells)});
}

const std::vector<PictureSpec> &pictureTable() {
    static const std::vector<PictureSpec> table = buildTable();
    return table;
}

const PictureSpec *findPicture(const std::string &name) {
    for (const PictureSpec &p : pictureTable())
        if (p.name == name) return &p;
    return nullptr;
}

OutputFile makePicture(const PictureSpec &spec) {
    Canvas canvas = spec.paint(spec.width, spec.height);
    return {"data/images/" + spec.name, encodePicture(spec.name, canvas)};
}

} // namespace datagen
