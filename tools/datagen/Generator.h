#pragma once
// The list of everything the data set holds, as jobs: configuration, sounds, music,
// pictures and font pages.

#include "CjkCharset.h"
#include "JobRunner.h"

#include <string>
#include <vector>

namespace datagen {

struct GeneratorOptions {
    /** Folder of the shipped language files; their characters go into the fonts. */
    std::string szLanguageDir;
};

/** The shipped language files, copied to "data/<name>.lng"; a text that leaves out the
 *  language's word for one of the game's terms is told on stderr (LanguageGlossary.h). */
std::vector<OutputFile> copyLanguageFiles(const std::string &languageDir);

/** The Latin font pages, "font.tga" and "fontnews.tga". */
std::vector<OutputFile> makeLatinFontPages(const std::string &languageDir);
/** One CJK language's pages: "font_<suffix>_small.tga", "font_<suffix>_big.tga", "fontnews_<suffix>.tga". */
std::vector<OutputFile> makeCjkFontPages(CjkLanguage language, const std::string &languageDir);
/** Every font page. */
std::vector<OutputFile> makeFontPages(const std::string &languageDir);
/** Every job of the data set, in a fixed order. */
std::vector<Job> dataSetJobs(const GeneratorOptions &options);

} // namespace datagen
