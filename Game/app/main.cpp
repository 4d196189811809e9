// The game's program: the desktop's quit heard from its first line, the publisher library
// installed behind the game's bridge (the game then starts through the library's promotion
// dashboard), and the platform shell running the game's entry.

#include "KQuitSignal.h"
#include "TesselMain.h"
#include "vrxGameBridge.h"

int main(int argc, char **argv) {
    KQuitSignal::install();
    vrxGameBridge::install();
    return tesselRunProcess(argc, argv, tesselMain);
}
