// The desktop alert presenter.

#include "KSDLAlert.h"

#include "KMiscTools.h"
#include "KQRN.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

bool canShowMessageBoxes() {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    const char *lpszDriver = SDL_GetCurrentVideoDriver();
    return lpszDriver && strcmp(lpszDriver, "offscreen") != 0 && strcmp(lpszDriver, "dummy") != 0;
}

int presentHeadless(const char *lpszTitle, const char *lpszText) {
    fprintf(stderr, "%s\n%s\n", lpszTitle, lpszText);
    fflush(stderr);
    KQRN::logMessage("System: alert \"%s\": %s", lpszTitle, lpszText);
    return 0;
}

} // namespace

void KSDLAlert::install() {
    KMiscTools::setAlertPresenter(&KSDLAlert::present);
}

int KSDLAlert::present(const char *lpszTitle, const char *lpszText, const char *lpszButton1, const char *lpszButton2) {
    if (!canShowMessageBoxes())
        return presentHeadless(lpszTitle, lpszText);
    SDL_MessageBoxButtonData buttons[2] = {};
    int nButtons = 0;
    buttons[nButtons++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, lpszButton1};
    if (lpszButton2)
        buttons[nButtons++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, lpszButton2};
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.title = lpszTitle;
    data.message = lpszText;
    data.numbuttons = nButtons;
    data.buttons = buttons;
    int nPressed = 0;
    if (SDL_ShowMessageBox(&data, &nPressed) != 0)
        return presentHeadless(lpszTitle, lpszText);
    return nPressed < 0 ? 0 : nPressed;
}
