// Catching boxes and the program's end for the text tests.

#include "TextFixture.h"

#include "GApp.h"
#include "KDebug.h"
#include "KMiscTools.h"
#include "KResource.h"

namespace orvtest {

namespace {

std::vector<ShownBox> g_boxes;

int recordBox(const char *lpszTitle, const char *lpszText, const char *, const char *) {
    g_boxes.push_back({lpszTitle, lpszText});
    return 0;
}

[[noreturn]] void throwOnExit(int32_t nStatus) { throw ProgramEnded{nStatus}; }

} // namespace

std::vector<ShownBox> &TextFixture::boxes() { return g_boxes; }

void TextFixture::SetUp() {
    boxes().clear();
    KMiscTools::setGameFolder(_dir.path().c_str());
    KResource::cleanup();
    KResource::initialize();
    KMiscTools::setAlertPresenter(recordBox);
    KDebug::setExitHandler(throwOnExit);
}

void TextFixture::TearDown() {
    KDebug::setExitHandler(nullptr);
    KMiscTools::setAlertPresenter(nullptr);
    KResource::cleanup();
}

void TextFixture::writeLanguage(const std::string &szLanguage, const std::string &szContent) {
    ASSERT_TRUE(writeFile(_dir.file("data/" + szLanguage + ".lng"), szContent));
}

int32_t TextFixture::load(const char *lpszLanguage) {
    try {
        GApp::setLanguage(lpszLanguage);
    } catch (const ProgramEnded &ended) {
        return ended.nStatus;
    }
    return -1;
}

} // namespace orvtest
