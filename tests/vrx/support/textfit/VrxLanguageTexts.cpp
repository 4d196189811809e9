// The library's texts in one language (see VrxLanguageTexts.h).

#include "VrxLanguageTexts.h"

#include "ZipLoaderVM.h"
#include "vrxJson.h"
#include "vrxValue.h"

#include <filesystem>

namespace vrxtextfit {

namespace {

// Gathers the texts of one language from a bundle folder into a LanguageTexts, for two sets: the
// dashboard's, from three named zips, and the library's, from the string tables lying in the
// folder or inside its zips. Both pass their tables through addTable to addIn, which takes a text
// only where the language has one. Texts that are the same in each language go in through addName.
// A zip or table that cannot be read is passed over, so the result holds just what was found.
bool endsWith(const std::string &szText, const std::string &szEnd) {
    return szText.size() >= szEnd.size() && szText.compare(szText.size() - szEnd.size(), szEnd.size(), szEnd) == 0;
}

/** A text of an object of texts by language, when it has one in the language. */
void addIn(textfit::LanguageTexts &texts, const vrxValue *lpByLanguage, const std::string &szCode,
           const std::string &szBefore = "") {
    // A null object is accepted, so callers can pass the result of a member lookup without
    // checking it.
    const vrxValue *lpText = lpByLanguage ? vrxValues::member(*lpByLanguage, szCode) : nullptr;
    if (lpText && lpText->is_string())
        texts.add(szBefore + vrxValues::toText(*lpText));
}

/** The texts of one string table (an object of entries, each of texts by language). */
void addTable(textfit::LanguageTexts &texts, const vrxValue &table, const std::string &szCode) {
    if (!table.is_object())
        return;
    for (const auto &[szKey, byLanguage] : table.items()) {
        addIn(texts, &byLanguage, szCode);
        // The countdown's days follow their count.
        if (szKey == "day" || szKey == "days")
            addIn(texts, &byLanguage, szCode, "%d ");
    }
}

void addZipTables(textfit::LanguageTexts &texts, const ZipLoaderVM &zip, const std::string &szCode) {
    for (const std::string &szName : zip.fileNames())
        if (endsWith(szName, ".vrxstrings"))
            if (const std::optional<vrxValue> table = zip.objectFromJSONFile(szName))
                addTable(texts, *table, szCode);
}

void addPackage(textfit::LanguageTexts &texts, const ZipLoaderVM &zip, const std::string &szCode) {
    // The optional lives in the if statement, so the object outlasts the loop over its items. The
    // is_object test keeps another kind of value out of items().
    if (const std::optional<vrxValue> deals = zip.objectFromJSONFile("weeklyspecial.json"); deals && deals->is_object())
        for (const auto &[szKey, deal] : deals->items()) {
            addIn(texts, vrxValues::member(deal, "title"), szCode);
            addIn(texts, vrxValues::member(deal, "description"), szCode);
            // The game's title is one value and not an object of texts by language, so it is added
            // as a name.
            if (const vrxValue *lpTitle = vrxValues::member(deal, "gametitle"))
                texts.addName(vrxValues::toText(*lpTitle));
        }
    if (const std::optional<vrxValue> icons = zip.objectFromJSONFile("icons.json"); icons && icons->is_object())
        for (const auto &[szDevice, list] : icons->items())
            if (list.is_array())
                for (const vrxValue &icon : list)
                    if (const vrxValue *lpName = vrxValues::member(icon, "name"))
                        texts.addName(vrxValues::toText(*lpName));
}

} // namespace

textfit::LanguageTexts dashboardLanguageTexts(const std::string &szBundle, const std::string &szCode) {
    textfit::LanguageTexts texts(szCode);
    // The close button of the windowed screens is marked "X" in every language.
    texts.addName("X");
    for (const char *lpszZip : {"vrxpromodashboard_resources.zip", "vrxpromodashboard_gamespecific.zip"})
        if (const std::unique_ptr<ZipLoaderVM> lpZip = ZipLoaderVM::initFromZipFile(szBundle + "/" + lpszZip))
            addZipTables(texts, *lpZip, szCode);
    // This zip is read for its deals and icons, not for string tables.
    if (const std::unique_ptr<ZipLoaderVM> lpZip = ZipLoaderVM::initFromZipFile(szBundle + "/vrxads_bundlepackage.zip"))
        addPackage(texts, *lpZip, szCode);
    return texts;
}

textfit::LanguageTexts libraryLanguageTexts(const std::string &szBundle, const std::string &szCode) {
    textfit::LanguageTexts texts(szCode);
    // The one button of the library's notices reads "OK" in every language.
    texts.addName("OK");
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception. Subfolders are not entered.
    for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(szBundle, error)) {
        const std::string szPath = entry.path().string();
        if (endsWith(szPath, ".vrxstrings")) {
            vrxValue table;
            if (vrxJson::parseObjectFile(szPath, table))
                addTable(texts, table, szCode);
        } else if (endsWith(szPath, ".zip")) {
            // Only string tables are taken from a zip here; deals and icons belong to the
            // dashboard's set.
            if (const std::unique_ptr<ZipLoaderVM> lpZip = ZipLoaderVM::initFromZipFile(szPath))
                addZipTables(texts, *lpZip, szCode);
        }
    }
    return texts;
}

} // namespace vrxtextfit
