#pragma once
// The local game service's achievement descriptions in every shipped language: the English ones
// in "achievements.txt" beside Info.plist, each other language's in
// "<language code>.lproj/achievements.txt" beside it, which the service reads for a device in
// that language. One line an achievement: identifier, title, text before and after it is
// earned, separated by tabs.

#include "OutputFile.h"

#include <string>
#include <vector>

namespace datagen {

constexpr int kAchievementCount = 8;

struct AchievementText {
    const char *title;
    const char *locked;
    const char *achieved;
};

struct AchievementLanguage {
    /** The device's language code, "en" for the English file beside Info.plist. */
    const char *code;
    /** The game's name of the language, as its language file is named. */
    const char *language;
    AchievementText texts[kAchievementCount];
};

/** English first, then the other shipped languages. */
const std::vector<AchievementLanguage> &achievementLanguages();
/** The descriptions file of one language. */
std::string makeAchievementsTxt(const AchievementLanguage &language);
/** Every language's file at its place in the bundle. */
std::vector<OutputFile> makeAchievementFiles();

} // namespace datagen
