#pragma once
// A desktop that has xdg-utils but no mail program and no browser, for whole runs of the program:
// stubs of xdg-email and xdg-open first on PATH complain on their errors as the real ones do
// ("x-www-browser: not found"), take a moment of real time as the real ones take seconds, and
// give up with status 3. A display is named, so that the game tries them (or, for a run on a
// virtual display, the display is kept). While the object lives; PATH and DISPLAY are put back
// after.

#include "TestSupport.h"

#include <string>

namespace orvtest {

class DesktopWithoutPrograms {
public:
    /** The moment of real time a stub takes before it gives up. */
    static constexpr const char *kSeconds = "0.8";

    enum class Display { Named, Kept };

    explicit DesktopWithoutPrograms(Display display = Display::Named);
    /** The complaint a stub writes to its errors. */
    static std::string complaint(const char *lpszProgram);
    /** Whether the stub of xdg-email or xdg-open has ended since it was last asked (it leaves a
     *  mark, which this takes away). */
    bool hasEnded(const char *lpszProgram) const;

private:
    SavedEnv _path{"PATH"}, _display{"DISPLAY"}, _wayland{"WAYLAND_DISPLAY"};
    TempDir _folder;
};

} // namespace orvtest
