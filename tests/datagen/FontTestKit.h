#pragma once
// What the font tests share: the fonts built once per suite from a folder of language files
// the suite writes, and lookups in their tables.

#include "FontPages.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fonttest {

/** The first record of a code, null when the table has none. */
const datagen::GlyphRecord *find(const datagen::FontTable &t, uint32_t code);
/** The table of that name (a test failure and an empty table when there is none). */
const datagen::FontTable &table(const datagen::FontSet &set, const std::string &name);

class FontSetSuite : public ::testing::Test {
protected:
    /** Writes the language files (name, text) into a fresh folder and builds the fonts from it. */
    static void build(const std::vector<std::pair<std::string, std::string>> &files);
    static void TearDownTestSuite();

    static std::unique_ptr<orvtest::TempDir> s_dir;
    static std::unique_ptr<datagen::FontSet> s_fonts;
};

} // namespace fonttest
