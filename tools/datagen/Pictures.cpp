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
    auto add = [&](const std::string &name, int w, int h, std::function<Canvas(int, int)> paint,
                   std::vector<CellGrid> cells = {}) { t.push_back({name, w, h, std::move(paint), std::move(cells)}); };
    const std::vector<CellGrid> ballCells = {{{0, 0, 36, 36, 14}, 72}, {{0, 216, 36, 36, 14}, 72}};
    auto bands = [](int w, int h) { return std::vector<CellGrid>{{{0, 0, w, h / 5, 1}, 5}}; };
    add("channel.jpg", 800, 600, paintChannelCard);
    for (const char *lang : {"french", "german", "italian", "japanese", "spanish", "swedish", "dutch"})
        add(std::string("channel_") + lang + ".jpg", 800, 600, paintChannelCard);
    add("cursor.tga", 32, 32, paintCursor);
    add("loading.jpg", 800, 600, paintLoadingScreen);
    add("loadingballs.tga", 108, 72, paintLoadingBalls, {{{0, 0, 36, 36, 3}, 6}});
    add("particles.tga", 128, 256, paintParticles, {{{0, 0, 64, 64, 2}, 8}});
    add("interface.tga", 512, 512, paintInterfaceAtlas);
    add("menubg_device.jpg", 800, 600, paintMenuBackground);
    add("menumain.tga", 270, 270, [](int w, int h) { return paintDisc(w, h, palette::kIndigo); });
    add("menuoptionsfnd.tga", 270, 270, [](int w, int h) { return paintDisc(w, h, palette::kTeal); });
    add("menuoptionscache.tga", 270, 270, paintDiscCover);
    add("menumachine.tga", 512, 480, paintMenuMachine, {{{3, 3, 50, 53, 9, 56, 59}, 66}});
    add("menumecaanimg.tga", 490, 570, [](int w, int h) { return paintMenuMechanism(w, h, false); }, {{{1, 1, 33, 93, 14, 35, 95}, 71}});
    add("menumecaanimd.tga", 490, 570, [](int w, int h) { return paintMenuMechanism(w, h, true); }, {{{1, 1, 33, 93, 14, 35, 95}, 71}});
    add("logo.tga", 325, 149, paintLogo);
    add("boutonlarge.tga", 256, 512, paintButtonStrip, bands(256, 512));
    add("boutonsmall.tga", 128, 160, paintButtonStrip, bands(128, 160));
    add("boutonverysmall.tga", 48, 240, paintButtonStrip, bands(48, 240));
    add("boutonveryverysmall.tga", 36, 180, paintButtonStrip, bands(36, 180));
    add("ecranbigvierge.tga", 588, 414, paintCard);
    add("ecraninsert.tga", 242, 155, paintSmallScreen);
    add("chooseplayer.jpg", 800, 600, [](int w, int h) { return paintPanelScreen(w, h, 0); });
    add("highscores.jpg", 800, 600, [](int w, int h) { return paintPanelScreen(w, h, 1); });
    add("credit.jpg", 800, 600, [](int w, int h) { return paintPanelScreen(w, h, 2); });
    add("helpscreen.jpg", 800, 600, [](int w, int h) { return paintPanelScreen(w, h, 3); });
    add("ratingbg.jpg", 800, 600, [](int w, int h) { return paintPanelScreen(w, h, 4); });
    add("fndmap.tga", 800, 600, [](int w, int h) { return paintFramedWindow(w, h, 63, 66, 733, 488); });
    add("map.jpg", 1278, 755, paintWorldMap);
    add("mapsmall.tga", 256, 158, paintMapOverview);
    add("arena.jpg", 800, 600, paintArena);
    add("arenaminiatures.tga", 256, 256, paintArenaMiniatures);
    add("storybg.jpg", 800, 600, paintStoryDesk);
    for (int i = 1; i <= 10; i++)
        add("storypaper" + std::to_string(i) + ".jpg", 756, 593, [i](int w, int h) { return paintStoryPaper(w, h, i - 1); });
    add("endgame.jpg", 800, 600, paintCelebration);
    add("barre.tga", 800, 192, paintHudBar, {{{0, 0, 200, 48, 1}, 4}});
    add("barrepvp.tga", 800, 192, paintHudBar, {{{0, 0, 200, 48, 1}, 4}});
    add("digits.tga", 247, 224, paintDigits, {{{0, 0, 19, 28, 13}, 100}});
    add("ecrantiny.tga", 440, 230, paintCard);
    add("ecrangameover.tga", 500, 330, paintCard);
    add("ecranbig.tga", 588, 414, paintCard);
    add("menuingame.tga", 320, 440, paintCard);
    add("tutofenetre.tga", 384, 192, paintTutorialFrame);
    for (int i = 1; i <= 40; i++)
        add("background" + std::to_string(i) + ".jpg", 800, 600, [i](int w, int h) { return paintWorldBackground(w, h, (i - 1) / 4, (i - 1) % 4); });
    for (int i = 1; i <= 10; i++)
        add("backgroundpvp" + std::to_string(i) + ".jpg", 800, 600, [i](int w, int h) { return paintWorldBackground(w, h, i - 1, 4); });
    for (int i = 1; i <= 10; i++)
        add("mask" + std::to_string(i) + ".tga", 512, 512, [i](int w, int h) { return paintOverlaySheet(w, h, i - 1); });
    add("ball12.tga", 512, 512, [](int w, int h) { return paintBallSheet(w, h, 0, 1); }, ballCells);
    add("ball34.tga", 512, 512, [](int w, int h) { return paintBallSheet(w, h, 2, 3); }, ballCells);
    add("ball56.tga", 512, 512, [](int w, int h) { return paintBallSheet(w, h, 5, 4); }, ballCells);
    add("ballmetal.tga", 512, 512, paintMetalBallSheet, ballCells);
    add("bonusbase.tga", 60, 60, paintBonusBase);
    for (int i = 1; i <= 4; i++)
        add("bonusanim" + std::to_string(i) + ".tga", 512, 512, [i](int w, int h) { return paintBonusAnim(w, h, i - 1); }, {{{0, 0, 42, 42, 12}, 144}});
    add("bonuscoin.tga", 512, 328, paintBonusCoin, {{{0, 0, 50, 50, 10}, 36}, {{0, 200, 42, 42, 12}, 36}});
    add("buse.tga", 19, 19, paintNozzle);
    add("puzzleitems.tga", 240, 160, paintPuzzleItems);
    add("puzzleanim.tga", 252, 216, [](int w, int h) { return paintPuzzleAnim(w, h, false); }, {{{0, 0, 36, 36, 7}, 36}});
    add("puzzleanim2.tga", 252, 216, [](int w, int h) { return paintPuzzleAnim(w, h, true); }, {{{0, 0, 36, 36, 7}, 36}});
    add("launchball.tga", 180, 72, paintLaunchBalls, {{{0, 0, 36, 36, 5}, 10}});
    add("lanceur.tga", 200, 170, [](int w, int h) { return paintLauncher(w, h, palette::kBrass, hex(0x3AB8FF)); });
    add("lanceur2.tga", 200, 170, [](int w, int h) { return paintLauncher(w, h, hex(0xA8B0C8), hex(0xFF5A4A)); });
    add("canonbase.tga", 50, 70, [](int w, int h) { return paintCannonBase(w, h, palette::kBrass); });
    add("canonanim.tga", 473, 427, [](int w, int h) { return paintCannonAnim(w, h, palette::kBrass, hex(0x7AD8FF)); }, {{{0, 0, 43, 61, 11}, 71}});
    add("exit.tga", 131, 130, [](int w, int h) { return paintExit(w, h, hex(0x7A4AE8)); });
    add("canonbase2.tga", 50, 70, [](int w, int h) { return paintCannonBase(w, h, hex(0xA8B0C8)); });
    add("canonanim2.tga", 473, 427, [](int w, int h) { return paintCannonAnim(w, h, hex(0xA8B0C8), hex(0xFF7A5A)); }, {{{0, 0, 43, 61, 11}, 71}});
    add("exit2.tga", 131, 130, [](int w, int h) { return paintExit(w, h, hex(0xE84A6A)); });
    add("cursor2.tga", 32, 32, paintCrosshairCursor);
    add("upgradefnd.jpg", 800, 600, paintShopBackground);
    add("updatescreen.tga", 250, 170, paintSmallScreen);
    add("minigame.jpg", 800, 600, paintSkyWithBalloons);
    add("ballons.tga", 336, 208, paintBalloons);
    add("ipad-buttons.tga", 456, 472, paintTabletButtons);
    add("ipad-gamecenter.tga", 224, 184, paintGameServiceButtons);
    return t;
}

} // namespace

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
