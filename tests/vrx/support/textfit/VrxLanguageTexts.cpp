// The dashboard's texts in one language (see VrxLanguageTexts.h).

#include "VrxLanguageTexts.h"

#include "ZipLoaderVM.h"
#include "vrxValue.h"

namespace vrxtextfit {

namespace {

/** A text of an object of texts by language, when it has one in the language. */
void addIn(textfit::LanguageTexts &texts, const vrxValue *lpByLanguage, const std::string &szCode,
           const std::string &szBefore = "") {
    const vrxValue *lpText = lpByLanguage ? vrxValues::member(*lpByLanguage, szCode) : nullptr;
    if (lpText && lpText->is_string())
        texts.add(szBefore + vrxValues::toText(*lpText));
}

void addTables(textfit::LanguageTexts &texts, const ZipLoaderVM &zip, const std::string &szCode) {
    for (const std::string &szName : zip.fileNames()) {
        if (szName.size() < 11 || szName.compare(szName.size() - 11, 11, ".vrxstrings") != 0)
            continue;
        const std::optional<vrxValue> table = zip.objectFromJSONFile(szName);
        if (!table || !table->is_object())
            continue;
        for (const auto &[szKey, byLanguage] : table->items()) {
            addIn(texts, &byLanguage, szCode);
            // The countdown's days follow their count.
            if (szKey == "day" || szKey == "days")
                addIn(texts, &byLanguage, szCode, "%d ");
        }
    }
}

void addPackage(textfit::LanguageTexts &texts, const ZipLoaderVM &zip, const std::string &szCode) {
    if (const std::optional<vrxValue> deals = zip.objectFromJSONFile("weeklyspecial.json"); deals && deals->is_object())
        for (const auto &[szKey, deal] : deals->items()) {
            addIn(texts, vrxValues::member(deal, "title"), szCode);
            addIn(texts, vrxValues::member(deal, "description"), szCode);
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
    for (const char *lpszZip : {"vrxpromodashboard_resources.zip", "vrxpromodashboard_gamespecific.zip"})
        if (const std::unique_ptr<ZipLoaderVM> lpZip = ZipLoaderVM::initFromZipFile(szBundle + "/" + lpszZip))
            addTables(texts, *lpZip, szCode);
    if (const std::unique_ptr<ZipLoaderVM> lpZip = ZipLoaderVM::initFromZipFile(szBundle + "/vrxads_bundlepackage.zip"))
        addPackage(texts, *lpZip, szCode);
    return texts;
}

} // namespace vrxtextfit
