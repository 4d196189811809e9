// The desktop alert presenter.

#include "KSDLAlert.h"

#include "KMiscTools.h"
#include "KQRN.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

// Shows alerts through SDL's message box and answers with a button's index. Once install has
// registered it, present turns its one or two buttons into a list for presentChoice. That asks
// canShowMessageBoxes first and uses presentHeadless when the answer is no or SDL's call fails.
bool canShowMessageBoxes() {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    const char *lpszDriver = SDL_GetCurrentVideoDriver();
    return lpszDriver && strcmp(lpszDriver, "offscreen") != 0 && strcmp(lpszDriver, "dummy") != 0;
}

void presentHeadless(const char *lpszTitle, const char *lpszText) {
    fprintf(stderr, "%s\n%s\n", lpszTitle, lpszText);
    fflush(stderr);
    KQRN::logMessage("System: alert \"%s\": %s", lpszTitle, lpszText);
}

} // namespace

void KSDLAlert::install() {
    KMiscTools::setAlertPresenter(&KSDLAlert::present);
}

int KSDLAlert::present(const char *lpszTitle, const char *lpszText, const char *lpszButton1, const char *lpszButton2) {
    std::vector<std::string> buttons{lpszButton1 ? lpszButton1 : "Ok"};
    if (lpszButton2)
        buttons.push_back(lpszButton2);
    // Escape answers with the second button, index 1; a lone button leaves Escape unassigned.
    const int nPressed = presentChoice(lpszTitle, lpszText, buttons, 0, lpszButton2 ? 1 : -1);
    // A box closed without a press gives -1, which becomes 0, the first button.
    return nPressed < 0 ? 0 : nPressed;
}

int KSDLAlert::presentChoice(const char *lpszTitle, const char *lpszText, const std::vector<std::string> &buttons,
                             int nDefault, int nEscape) {
    const int nButtons = static_cast<int>(buttons.size());
    if (nButtons == 0)
        return -1;
    // With 2 buttons, an nDefault of 2 becomes -1, so the headless answer can't index past the
    // list.
    if (nDefault >= nButtons)
        nDefault = -1;
    if (!canShowMessageBoxes()) {
        presentHeadless(lpszTitle, lpszText);
        return nDefault;
    }
    std::vector<SDL_MessageBoxButtonData> data(buttons.size());
    for (int i = 0; i < nButtons; i++) {
        Uint32 nFlags = 0;
        if (i == nDefault)
            nFlags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i == nEscape)
            nFlags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // The id is the button's index, so SDL's result needs no mapping. The text is borrowed
        // from buttons, which outlives the blocking call.
        data[i] = {nFlags, i, buttons[i].c_str()};
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = lpszTitle;
    box.message = lpszText;
    box.numbuttons = nButtons;
    box.buttons = data.data();
    int nPressed = -1;
    if (SDL_ShowMessageBox(&box, &nPressed) != 0) {
        presentHeadless(lpszTitle, lpszText);
        return nDefault;
    }
    return nPressed >= 0 && nPressed < nButtons ? nPressed : -1;
}
