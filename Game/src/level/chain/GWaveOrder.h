#pragma once
// Which wave lies ahead of or behind which: the order of the wave table says nothing about the
// path, so these look at the balls' distances. Also whether a pusher still has balls to push.

#include "GStateFormat.h"

namespace GWaveOrder {

/** The number of waves in use, brought into 0 to 150. */
int32_t count(const GState &s);
/** True for a wave index in use. */
bool valid(const GState &s, int32_t nWave);
/** A wave's number of balls, brought into 0 to 150. */
int32_t balls(const GWave &wave);
/** A live pusher: kind 5, on the path. */
bool isLivePusher(const GBall &ball);
/** A moving wave (state 3) that holds balls. */
bool isMovingWithBalls(const GWave &wave);

/** The moving wave whose front ball lies closest ahead of the given wave's rear ball (at a
 *  distance 0 or more); -1 when none. */
int32_t getNextWave(const GState &s, int32_t nWave);

/** The wave whose pusher drives the given wave: the wave itself when its rear ball is a live
 *  pusher, else the moving wave with a live pusher at its rear whose front lies closest behind
 *  it (from -33 on); -1 when none. */
int32_t getPusherWave(const GState &s, int32_t nWave);

/** Stores the pusher's wave; true when there is none, or when a wave from it onward still holds
 *  a ball on the path that is not a pusher; false when the pusher has nothing left to push. */
bool hasPushableBalls(const GState &s, int32_t nWave, int32_t &nPusherWave);

}  // namespace GWaveOrder
