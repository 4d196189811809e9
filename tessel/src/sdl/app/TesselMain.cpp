// The process entry.

#include "TesselMain.h"

#include "TesselAppDelegate.h"
#include "TesselAudioSession.h"

// Opens the log and attaches audio before tesselApplicationMain, which blocks until the run ends.
int tesselRunProcess(int argc, char **argv, int (*lpEntry)(int, char **)) {
    tesselStartLog();
    TesselAudioSession::attachToShell();
    return tesselApplicationMain(argc, argv, lpEntry);
}
