// The start-up tests' set-up.

#include "FlowFixture.h"

#include "GGame.h"
#include "KDebug.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KResource.h"

#include <cstdio>
#include <filesystem>

namespace flowtest {

namespace {

std::vector<std::string> g_alerts;

int recordAlert(const char *lpszTitle, const char *lpszText, const char *, const char *) {
    g_alerts.push_back(std::string(lpszTitle) + ": " + lpszText);
    return 0;
}

void throwOnExit(int32_t nStatus) { throw GameEnded{nStatus}; }

} // namespace

const std::vector<std::string> &alerts() { return g_alerts; }

void FlowFixture::SetUp() {
    g_alerts.clear();
    // Lines logged before a log file opens wait for it and open the next one: those an earlier
    // test of this process left waiting go to no file of this test's.
    KQRN::enableLog("/dev/null", nullptr, nullptr, false);
    KQRN::disableLog();
    orvtest::setEnv("XDG_DATA_HOME", _dataHome.path());
    KMiscTools::setAlertPresenter(recordAlert);
    KDebug::setExitHandler(throwOnExit);
    KResource::cleanup();
    KResource::initialize();
}

void FlowFixture::TearDown() {
    GGame::_szGameStatePath[0] = '\0';
    KDebug::setExitHandler(nullptr);
    KMiscTools::setAlertPresenter(nullptr);
    KResource::cleanup();
}

void FlowFixture::useStatePath() {
    std::filesystem::create_directories(statePath());
    snprintf(GGame::_szGameStatePath, sizeof(GGame::_szGameStatePath), "%s", statePath().c_str());
}

int32_t occurrences(const std::string &szText, const std::string &szWhat) {
    int32_t n = 0;
    for (size_t nAt = szText.find(szWhat); nAt != std::string::npos; nAt = szText.find(szWhat, nAt + 1))
        n++;
    return n;
}

} // namespace flowtest
