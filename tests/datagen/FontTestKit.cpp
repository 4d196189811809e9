// The font tests' shared pieces.

#include "FontTestKit.h"

namespace fonttest {

std::unique_ptr<orvtest::TempDir> FontSetSuite::s_dir;
std::unique_ptr<datagen::FontSet> FontSetSuite::s_fonts;

// The result points into the table's own vector, so it is valid only while that table lives
// unchanged.
const datagen::GlyphRecord *find(const datagen::FontTable &t, uint32_t code) {
    for (const datagen::GlyphRecord &r : t.glyphs)
        if (r.code == code) return &r;
    return nullptr;
}

const datagen::FontTable &table(const datagen::FontSet &set, const std::string &name) {
    for (const datagen::FontTable &t : set.tables)
        if (t.name == name) return t;
    // Static, so the reference returned for an unknown name stays valid after the call.
    static datagen::FontTable none;
    ADD_FAILURE() << "no table " << name;
    return none;
}

// The files must be written before buildFonts reads the folder. The folder is kept afterwards
// because tests read it again.
void FontSetSuite::build(const std::vector<std::pair<std::string, std::string>> &files) {
    s_dir = std::make_unique<orvtest::TempDir>();
    for (const auto &[name, text] : files) orvtest::writeFile(s_dir->file(name), text);
    s_fonts = std::make_unique<datagen::FontSet>(datagen::buildFonts(s_dir->path()));
}

void FontSetSuite::TearDownTestSuite() {
    s_fonts.reset();
    s_dir.reset();
}

} // namespace fonttest
