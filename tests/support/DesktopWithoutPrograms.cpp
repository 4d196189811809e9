// The stubs of a desktop without a mail program or a browser.

#include "DesktopWithoutPrograms.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace orvtest {

// Writes both stubs into a temporary folder and puts it first on PATH. The system folders stay
// behind it, because the scripts themselves need sleep.
DesktopWithoutPrograms::DesktopWithoutPrograms(Display display) {
    for (const char *lpszName : {"xdg-email", "xdg-open"}) {
        // The mark is made only after the sleep, so its presence shows that the stub ran through
        // its wait.
        const std::string szScript = "#!/bin/sh\n"
                                     "echo \"" + complaint(lpszName) + "\" >&2\n"
                                     "sleep " + kSeconds + "\n"
                                     ": > '" + _folder.file(std::string(lpszName) + ".ended") + "'\n"
                                     "exit 3\n";
        const std::string szProgram = _folder.file(std::string("bin/") + lpszName);
        writeFile(szProgram, szScript);
        chmod(szProgram.c_str(), 0755);
    }
    setEnv("PATH", _folder.file("bin") + ":/usr/bin:/bin");
    if (display == Display::Named)
        setEnv("DISPLAY", ":99");
    // Done for both display choices, so that only DISPLAY can name a display.
    unsetenv("WAYLAND_DISPLAY");
}

std::string DesktopWithoutPrograms::complaint(const char *lpszProgram) {
    return std::string("/usr/bin/") + lpszProgram + ": 882: x-www-browser: not found";
}

bool DesktopWithoutPrograms::hasEnded(const char *lpszProgram) const {
    std::error_code error;
    // remove returns true only if the mark existed, so one call both asks and resets; a missing
    // mark gives false without throwing.
    return std::filesystem::remove(_folder.file(std::string(lpszProgram) + ".ended"), error);
}

} // namespace orvtest
