// Every text the library's shipped string tables hold, in every language they hold it in, can be
// drawn by the view kit's fonts: the sans face, and for Japanese its CJK fallback; and every
// Japanese one, and the Japanese titles and lines of the offers of the week, break into lines
// between phrases, never inside a word (JapaneseLines.h), at every width from the widest piece
// that cannot be broken to 500 points.

#include "JapaneseLines.h"
#include "ZipLoaderVM.h"
#include "vrxJson.h"
#include "vrxText.h"
#include "vrxValue.h"

#include <gtest/gtest.h>

#include <algorithm>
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

/** Every text of the bundle's string tables and of those in its zips. */
std::vector<std::pair<std::string, std::string>> shippedTexts() {
    const std::string szBundle = ORV_BUNDLE_DIR;
    std::vector<std::pair<std::string, std::string>> texts;
    for (const char *lpszFile : {"vrxrating.vrxstrings", "vrxsplash.vrxstrings", "vrxsplash_gamespecific.vrxstrings"}) {
        vrxValue table;
        EXPECT_TRUE(vrxJson::parseFile(szBundle + "/" + lpszFile, table)) << lpszFile;
        collectTexts(lpszFile, table, texts);
    }
    for (const char *lpszZip : {"vrxpromodashboard_resources.zip", "vrxpromodashboard_gamespecific.zip",
                                "vrxsplash_resources.zip"}) {
        const std::unique_ptr<ZipLoaderVM> lpZip = ZipLoaderVM::initFromZipFile(szBundle + "/" + lpszZip);
        EXPECT_TRUE(lpZip) << lpszZip;
        if (!lpZip)
            continue;
        for (const std::string &szName : lpZip->fileNames()) {
            if (szName.size() < 11 || szName.compare(szName.size() - 11, 11, ".vrxstrings") != 0)
                continue;
            const std::optional<vrxValue> table = lpZip->objectFromJSONFile(szName);
            EXPECT_TRUE(table) << szName;
            if (table)
                collectTexts(std::string(lpszZip) + "/" + szName, *table, texts);
        }
    }
    return texts;
}

TEST(LibraryTexts, EveryShippedTextHasAGlyphForEachCharacterInTheViewKitsFonts) {
    ASSERT_TRUE(vrxText::isAvailable());
    const std::vector<std::pair<std::string, std::string>> texts = shippedTexts();
    ASSERT_GT(texts.size(), 50u);
    bool bJapanese = false;
    for (const auto &[szWhere, szText] : texts) {
        bJapanese = bJapanese || szWhere.ends_with("/ja");
        for (bool bBold : {false, true})
            EXPECT_EQ(vrxText::missingGlyphs(szText, vrxFont{14, bBold}), 0) << szWhere << ": " << szText;
    }
    EXPECT_TRUE(bJapanese) << "the tables hold Japanese";
}

/** The offers of the week in the bundle's ad package: each offer's title and line, named
 *  "weeklyspecial.json/offer/field/language". */
std::vector<std::pair<std::string, std::string>> weeklyDealTexts() {
    std::vector<std::pair<std::string, std::string>> texts;
    const std::unique_ptr<ZipLoaderVM> lpZip =
        ZipLoaderVM::initFromZipFile(std::string(ORV_BUNDLE_DIR) + "/vrxads_bundlepackage.zip");
    EXPECT_TRUE(lpZip);
    const std::optional<vrxValue> offers = lpZip ? lpZip->objectFromJSONFile("weeklyspecial.json") : std::nullopt;
    EXPECT_TRUE(offers);
    if (offers)
        for (const auto &offer : offers->items())
            for (const char *lpszField : {"title", "description"})
                if (offer.value().contains(lpszField))
                    collectTexts("weeklyspecial.json/" + offer.key(), vrxValue{{lpszField, offer.value()[lpszField]}},
                                 texts);
    return texts;
}

TEST(LibraryTexts, EveryJapaneseTextBreaksBetweenPhrases) {
    ASSERT_TRUE(vrxText::isAvailable());
    vrxTextStyle style;
    style.lineBreak = vrxLineBreak::WORD_WRAP;
    style.nLines = 0;
    const auto measure = [&](const std::string &szText) { return vrxText::measure(szText, style.font).width; };
    std::vector<std::string> bad;
    int32_t nJapanese = 0;
    std::vector<std::pair<std::string, std::string>> texts = shippedTexts();
    for (auto &text : weeklyDealTexts())
        texts.push_back(std::move(text));
    for (const auto &[szWhere, szTable] : texts) {
        if (!szWhere.ends_with("/ja"))
            continue;
        nJapanese++;
        // The game's name where the library puts it.
        std::string szText = szTable;
        for (size_t n = szText.find("%@"); n != std::string::npos; n = szText.find("%@", n))
            szText.replace(n, 2, "Orvalune HD");
        for (size_t nStart = 0, nEnd; nStart <= szText.size(); nStart = nEnd + 1) {
            nEnd = std::min(szText.find('\n', nStart), szText.size());
            const std::string szParagraph = szText.substr(nStart, nEnd - nStart);
            const auto breakLines = [&](float fWidth) { return vrxText::breakLines(szParagraph, style, fWidth, 0); };
            for (const std::string &szBad : orvtest::japaneseSweep(szParagraph, measure, breakLines, 500))
                bad.push_back(szWhere + ": " + szBad);
        }
    }
    EXPECT_GT(nJapanese, 20);
    for (size_t i = 0; i < bad.size() && i < 30; i++)
        ADD_FAILURE() << bad[i];
    EXPECT_TRUE(bad.empty()) << bad.size() << " bad line breaks";
}

} // namespace
