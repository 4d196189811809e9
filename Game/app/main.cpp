// The game's program: the platform shell runs the game's entry.

#include "TesselMain.h"

int main(int argc, char **argv) { return tesselRunProcess(argc, argv, tesselMain); }
