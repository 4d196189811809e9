// The engine's alert box on the real path, SDL's message box: with no display to show it
// (these tests run without one) the default button answers at once, and an alert without a
// default answers "no button", which its caller takes as no choice at all.

#include "KSDLAlert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AlertBox, UnseenAlertsAnswerTheirDefaultButton) {
    struct Case {
        const char *lpszWhat;
        std::vector<std::string> buttons;
        int nDefault;
        int nExpected;
    };
    const Case cases[] = {
        {"three buttons, the third the default", {"Never", "Review", "Later"}, 2, 2},
        {"no default", {"Never", "Review", "Later"}, -1, -1},
        {"a default past the buttons", {"Ok"}, 1, -1},
        {"no buttons", {}, 0, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KSDLAlert::presentChoice("Title", c.lpszWhat, c.buttons, c.nDefault, -1), c.nExpected) << c.lpszWhat;
    // The engine's two-button alerts answer as they did.
    EXPECT_EQ(KSDLAlert::present("Title", "Text", "Retry", "Quit"), 0);
}

} // namespace
