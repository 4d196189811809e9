#pragma once
// The publisher library's bundled ad package ("vrxads_bundlepackage.zip": "rules.json" and the
// banners of the publisher's other games, 768 by 75 pixels, in English) and its resources zip
// ("vrxads_resources.zip": the template of a system banner). The games are our own inventions,
// drawn in the game's look.

#include "Canvas.h"
#include "OutputFile.h"

#include <string>
#include <vector>

namespace datagen {

/** One advertised game of the publisher. */
struct AdGame {
    const char *name;    // the ad's name in the rules, and the base of its pictures' names
    const char *title;   // painted on the banner
    const char *tagline; // painted under the title
    const char *button;  // the call on the banner's button
    unsigned colour;     // the banner's face (0xRRGGBB)
    int motif;           // 0 balls, 1 gear, 2 lantern, 3 moon, 4 star
    int weight;
    const char *effectOn, *effectOff; // transitions: "slide", "alpha", "scroll_left", "scroll_right"
};

/** Where the advertised games' store pages lie: the publisher's example store, the host of the
 *  rating prompt's review page too. */
inline constexpr const char *kStoreUrl = "https://store.quillmoorgames.example/";

/** The advertised games, in the rules' order. */
const std::vector<AdGame> &adGames();

/** A banner of the game, 768 by 75; the landscape one has its button and picture swapped. */
Canvas paintAdBanner(const AdGame &game, bool landscape);

/** The bundled package's "rules.json". */
std::string makeAdRules();

/** The entries of the bundled package: "rules.json" and the banners. */
std::vector<OutputFile> adPackageEntries();

/** "vrxads_bundlepackage.zip" and "vrxads_resources.zip". */
std::vector<OutputFile> makeAdPackageFiles();

} // namespace datagen
