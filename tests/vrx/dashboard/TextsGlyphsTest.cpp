// Every text the library's shipped string tables hold, in every language they hold it in, can be
// drawn by the view kit's fonts: the sans face, and for Japanese its CJK fallback.

#include "ZipLoaderVM.h"
#include "vrxJson.h"
#include "vrxText.h"
#include "vrxValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

/** Each table's text, named "file/entry/language". */
void collectTexts(const std::string &szTable, const vrxValue &table, std::vector<std::pair<std::string, std::string>> &out) {
    for (const auto &entry : table.items())
        for (const auto &language : entry.value().items())
            if (language.value().is_string())
                out.emplace_back(szTable + "/" + entry.key() + "/" + language.key(), vrxValues::toText(language.value()));
}

TEST(LibraryTexts, EveryShippedTextHasAGlyphForEachCharacterInTheViewKitsFonts) {
    ASSERT_TRUE(vrxText::isAvailable());
    const std::string szBundle = ORV_BUNDLE_DIR;
    std::vector<std::pair<std::string, std::string>> texts;
    for (const char *lpszFile : {"vrxrating.vrxstrings", "vrxsplash.vrxstrings", "vrxsplash_gamespecific.vrxstrings"}) {
        vrxValue table;
        ASSERT_TRUE(vrxJson::parseFile(szBundle + "/" + lpszFile, table)) << lpszFile;
        collectTexts(lpszFile, table, texts);
    }
    for (const char *lpszZip : {"vrxpromodashboard_resources.zip", "vrxpromodashboard_gamespecific.zip",
                                "vrxsplash_resources.zip"}) {
        const std::unique_ptr<ZipLoaderVM> lpZip = ZipLoaderVM::initFromZipFile(szBundle + "/" + lpszZip);
        ASSERT_TRUE(lpZip) << lpszZip;
        for (const std::string &szName : lpZip->fileNames()) {
            if (szName.size() < 11 || szName.compare(szName.size() - 11, 11, ".vrxstrings") != 0)
                continue;
            const std::optional<vrxValue> table = lpZip->objectFromJSONFile(szName);
            ASSERT_TRUE(table) << szName;
            collectTexts(std::string(lpszZip) + "/" + szName, *table, texts);
        }
    }
    ASSERT_GT(texts.size(), 50u);
    bool bJapanese = false;
    for (const auto &[szWhere, szText] : texts) {
        bJapanese = bJapanese || szWhere.ends_with("/ja");
        for (bool bBold : {false, true})
            EXPECT_EQ(vrxText::missingGlyphs(szText, vrxFont{14, bBold}), 0) << szWhere << ": " << szText;
    }
    EXPECT_TRUE(bJapanese) << "the tables hold Japanese";
}

} // namespace
