#pragma once
// Alerts on the desktop through SDL's message box; where no display can show one (the
// offscreen or dummy driver, or SDL's message box fails) the text goes to stderr and the log
// and the default button answers at once.

class KSDLAlert {
public:
    /** Installs the presenter into KMiscTools::setAlertPresenter. */
    static void install();
    static int present(const char *lpszTitle, const char *lpszText, const char *lpszButton1, const char *lpszButton2);
};
