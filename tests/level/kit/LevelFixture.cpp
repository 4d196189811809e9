// The level tests' set-up.

#include "LevelFixture.h"

#include "FakeGraphic.h"
#include "GGame.h"

#include <cstdio>

namespace leveltest {

std::string straightPath(double x1, double x2, double y, int nSegments, const char *lpszTag) {
    char szLine[200];
    std::string szText = "*V2,1\n";
    snprintf(szLine, sizeof(szLine), "*P,%s\nM,0,%g,%g\n", lpszTag, x1, y);
    szText += szLine;
    // Needs at least one segment. Control points at the thirds keep each curve straight and evenly
    // paced: 100 to 700 in 3 segments gives steps of 200, the first with controls near 166.7 and
    // 233.3.
    double fStep = (x2 - x1) / nSegments;
    for (int i = 0; i < nSegments; i++) {
        double a = x1 + fStep * i;
        snprintf(szLine, sizeof(szLine), "C,0,%g,%g,%g,%g,%g,%g\n", a + fStep / 3, y, a + 2 * fStep / 3, y,
                 a + fStep, y);
        szText += szLine;
    }
    return szText;
}

// The second path leaves the first at x 300, bows down to y 375 at its middle and meets it again
// at x 500.
std::string twoPaths() {
    return "*V2,2\n"
           "*P,#ff0000\nM,0,100,300\nC,0,200,300,300,300,400,300\nC,1,500,300,600,300,700,300\n"
           "*P,#00ff00\nM,0,300,300\nC,0,350,400,450,400,500,300\n";
}

void chainTick(GLevel &level) {
    GState &s = level.state();
    // Cleared first, so that after the loop a flag still at zero means no step of this tick kept
    // that path's chain alive, and its count is reset.
    s.bChainAlive[0] = s.bChainAlive[1] = 0;
    level.moveWavesOnPath();
    s.bChainSettled = 0;
    // Joins and matches can set off further ones, so the steps repeat until a pass leaves the
    // chain settled; the cap of 100 ends a tick that never settles.
    for (int n = 0; !s.bChainSettled && n < 100; n++) {
        level.moveBallsOnPath();
        level.matchBallsOnPath();
        level.collideWaves();
        level.intersectWaves();
    }
    for (int p = 0; p < 2; p++)
        if (!s.bChainAlive[p])
            s.nChain[p] = 0;
    level.explodeStrayPushers();
    level.explodeStrayWaves();
}

void LevelFixture::SetUp() {
    GGameFixture::SetUp();
    GBody::initializeAll();
    GGame::_lpGfx[138] = new FakeGraphic(kEntryWidth, kEntryHeight);
    GGame::_lpGfx[140] = new FakeGraphic(kExitWidth, kExitHeight);
    _level = std::make_unique<GLevel>(nullptr);
    writeConfig("launcherdef.fpt", straightPath(0, 800, 560, 4, "#ffffff"));
    writeConfig("ball.fpt", straightPath(100, 700, 300, 3, "#ff0000"));
}

void LevelFixture::TearDown() {
    _level.reset();
    GBody::cleanupAll();
    GGameFixture::TearDown();
}

void LevelFixture::writeConfig(const std::string &szName, const std::string &szContent) {
    writeData("data/config/" + szName, szContent);
}

// The extra text follows the assets directly, so it needs its own section header, and given assets
// have to end in a line break.
void LevelFixture::writeLevel(const std::string &szExtra, const std::string &szAssets) {
    std::string szText = "[assets]\n" + (szAssets.empty() ? std::string("background=1\npath=ball.fpt\n") : szAssets);
    writeConfig("level1.ini", szText + szExtra);
}

// Reads the file that writeLevel wrote, so that call comes first.
std::string LevelFixture::readLevel() {
    return ggametest::abortTextOf([&] { _level->readLevel("level1.ini"); });
}

} // namespace leveltest
