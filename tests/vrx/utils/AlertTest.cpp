// The library's alerts on the real path, the engine's message box: with no display to show it
// (these tests run without one) the default button answers at once, and an alert without a
// default answers "no button", which its caller takes as no choice at all.

#include "KSDLAlert.h"
#include "vrxAlert.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(Alert, UnseenAlertsAnswerTheirDefaultButton) {
    struct Case {
        const char *lpszWhat;
        std::vector<std::string> buttons;
        int32_t nDefault;
        int32_t nExpected;
    };
    const Case cases[] = {
        {"three buttons, the third the default", {"Never", "Review", "Later"}, 2, 2},
        {"no default", {"Never", "Review", "Later"}, -1, -1},
        {"a default past the buttons", {"Ok"}, 1, -1},
        {"no buttons", {}, 0, -1},
    };
    for (const Case &c : cases) {
        vrxAlertSpec spec;
        spec.szTitle = "Title";
        spec.szMessage = c.lpszWhat;
        spec.buttons = c.buttons;
        spec.nDefaultButton = c.nDefault;
        std::optional<int32_t> nAnswer;
        vrxAlert::show(spec, [&](int32_t nButton) { nAnswer = nButton; });
        ASSERT_TRUE(nAnswer.has_value()) << c.lpszWhat << ": answered before show returns";
        EXPECT_EQ(*nAnswer, c.nExpected) << c.lpszWhat;
    }
    // The engine's two-button alerts answer as they did.
    EXPECT_EQ(KSDLAlert::present("Title", "Text", "Retry", "Quit"), 0);
}

} // namespace
