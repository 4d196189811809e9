// The audio session's place in the application shell's start-up.

#include "TesselAudioSession.h"

#include "TesselPreLaunch.h"

void TesselAudioSession::attachToShell() {
    TesselPreLaunch::setAudioSessionHooks(&TesselAudioSession::initialize, &TesselAudioSession::destroy);
}
