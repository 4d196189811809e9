// The help panel's seven text blocks: where each sits, its message and whether it is centred.
// Block 1 tells how to swap the launcher's balls: the game's start and the shake-control
// panel write the message that matches the "twofingerswap" option into it. It starts 10 lower
// than it did (246), below the launcher that the demonstration moves above it. The chain
// square's heading (block 4) ends before x 222, where the square's balls come in below it.

#include "GGame.h"

GGame::GHelpSquare GGame::_helpSquare[GGame::kHelpSquares] = {
    {{67, 106, 358, 153}, 1129, false}, {{67, 256, 358, 290}, 1133, true},  {{432, 106, 720, 153}, 1134, true},
    {{432, 236, 720, 270}, 1135, true}, {{66, 335, 222, 364}, 1136, false}, {{300, 335, 498, 364}, 1137, false},
    {{534, 335, 721, 364}, 1138, false},
};
