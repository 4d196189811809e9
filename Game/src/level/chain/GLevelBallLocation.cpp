// Where a ball of the chain is on the screen: its point, segment, layer and drawing angle from
// its sub-path and distance (GBallPath::place over the active slot).

#include "GLevel.h"

#include "GBallPath.h"

void GLevel::updateBallLocation(GBall *lpBall) {
    if (lpBall) GBallPath::place(state(), *lpBall);
}
