// The game's program: the publisher library installed behind the game's bridge (the game then
// starts through the library's promotion dashboard), and the platform shell running the game's entry.

#include "TesselMain.h"
#include "vrxGameBridge.h"

int main(int argc, char **argv) {
    vrxGameBridge::install();
    return tesselRunProcess(argc, argv, tesselMain);
}
