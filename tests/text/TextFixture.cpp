// Catching boxes and the program's end for the text tests.

#include "TextFixture.h"

#include "GApp.h"
#include "KDebug.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KResource.h"

#include <fstream>

namespace orvtest {

namespace {

// Kept outside the fixture because the presenter is a plain function with no test object to reach.
// SetUp() empties it, or boxes of an earlier test would be counted.
std::vector<ShownBox> g_boxes;

int recordBox(const char *lpszTitle, const char *lpszText, const char *, const char *) {
    g_boxes.push_back({lpszTitle, lpszText});
    return 0;
}

// Must not return, as the callers count on the program ending. The exception unwinds through the
// engine's code to load() or the test's own catch.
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
    KQRN::enableLog(_dir.file("log.txt").c_str(), "test", "1", false);
}

// Runs before _dir is destroyed, so the log is closed while its folder still exists.
void TextFixture::TearDown() {
    KQRN::disableLog();
    KDebug::setExitHandler(nullptr);
    KMiscTools::setAlertPresenter(nullptr);
    KResource::cleanup();
}

void TextFixture::writeLanguage(const std::string &szLanguage, const std::string &szContent) {
    // A failed write marks the test as failed but leaves only this helper; the test itself runs
    // on.
    ASSERT_TRUE(writeFile(_dir.file("data/" + szLanguage + ".lng"), szContent));
}

// Counts lines, not hits: a line that holds the text twice adds one.
int TextFixture::logLinesWith(const std::string &szText) const {
    std::ifstream in(_dir.file("log.txt"));
    std::string szLine;
    int nCount = 0;
    while (std::getline(in, szLine))
        nCount += szLine.find(szText) != std::string::npos;
    return nCount;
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
