// Drawing the chain, one path layer at a time: the path-head markers, then the balls (settled
// ones first, balls sliding into place on top), through the shared sprite batch, each special
// ball followed by its trail; in the level's end sequence also the exit markers running back
// along the path.

#include "GLevel.h"

#include "GBallSprites.h"
#include "GGame.h"
#include "GParticleSystem.h"
#include "GStateOps.h"
#include "KBatch.h"
#include "KGraphic.h"

#include <cmath>

namespace {

constexpr int32_t kJoker = 6;
/** The particle lists (and the one after each) of the joker's trail and of a special colour
 *  above it. */
constexpr int32_t kJokerTrail = 3, kSpecialTrail = 5;

/** Batches the balls of one picture at a time: the batch restarts only when the picture
 *  changes. Balls wholly under the cover are left out. */
class GBallBatch {
public:
    explicit GBallBatch(const GRectangle &cover) : _cover(cover) {}
    ~GBallBatch() { end(); }

    void draw(const GBallSprites::GSprite &sprite, const GPoint &centre, double fAngle, double fAlpha) {
        if (sprite.nPicture < 0 || !GGame::_lpBatch || isCovered(centre))
            return;
        KGraphic *lpPicture = GGame::_lpGfx[sprite.nPicture];
        if (!lpPicture)
            return;
        if (lpPicture != _lpPicture) {
            end();
            GGame::_lpBatch->beginBatch(lpPicture);
            _lpPicture = lpPicture;
        }
        GGame::_lpBatch->blitAlphaRectFx(float(sprite.sx), float(sprite.sy), float(sprite.sx + GBallSprites::kBallSize),
                                         float(sprite.sy + GBallSprites::kBallSize),
                                         float(centre.x - GBallSprites::kBallHalf),
                                         float(centre.y - GBallSprites::kBallHalf), float(fAngle), 1.0f, float(fAlpha));
    }

    void end() {
        if (_lpPicture)
            GGame::_lpBatch->endBatch();
        _lpPicture = nullptr;
    }

    /** True when a ball centred there lies wholly under the cover, however it is turned. */
    bool isCovered(const GPoint &centre) const {
        const double fReach = GBallSprites::kBallHalf * std::sqrt(2.0);
        return _cover.holds({centre.x - fReach, centre.y - fReach, centre.x + fReach, centre.y + fReach});
    }

private:
    const GRectangle &_cover;
    KGraphic *_lpPicture = nullptr;
};

/** True in the phases in which the exit markers run back: the payoff run and what follows it,
 *  also behind the pause menu opened from it. */
bool showsPayoff(int32_t nPhase, int32_t nResumePhase) {
    return (nPhase >= 4 && nPhase <= 7) || ((nPhase == 8 || nPhase == 9) && nResumePhase == 4);
}

} // namespace

void GLevel::blitBallsOnPath(int32_t nLayer, const GRectangle &cover) {
    GState &s = state();
    GBallBatch batch(cover);

    // Path-head markers, with the next frame blended in while a head is pulled back.
    const int32_t nPaths = s.ballPath.pathCount();
    for (int32_t p = 0; p < nPaths; p++) {
        const GBall &head = s.headMarker[p];
        if (head.nLayer != nLayer || head.nState == 2)
            continue;
        const int32_t nFrame = GBallSprites::rollingFrame(head.fLastDistance, head.fRollPhase);
        GBallSprites::GSprite sprite{GBallSprites::kBallMetal,
                                     (nFrame % GBallSprites::kFramesPerRow) * GBallSprites::kBallSize,
                                     (nFrame / GBallSprites::kFramesPerRow) * GBallSprites::kBallSize};
        batch.draw(sprite, head.pos, head.fAngle, head.fAlpha);
        const double fShare = GBallSprites::rollingFraction(head.fLastDistance, head.fRollPhase);
        if (_fHeadPull[p] != 0 && fShare > 0) {
            const int32_t nPrevious = (nFrame + GBallSprites::kFrames - 1) % GBallSprites::kFrames;
            sprite.sx = (nPrevious % GBallSprites::kFramesPerRow) * GBallSprites::kBallSize;
            sprite.sy = (nPrevious / GBallSprites::kFramesPerRow) * GBallSprites::kBallSize;
            batch.draw(sprite, head.pos, head.fAngle, fShare * head.fAlpha);
        }
    }

    // The chain: waves last to first, balls front to back; settled balls, then sliding ones.
    const int32_t nWaves = GStateOps::clampCount(s._nWaveCount, GState::kMaxWaves);
    for (int32_t nPass = 0; nPass < 2; nPass++) {
        for (int32_t w = nWaves - 1; w >= 0; w--) {
            const GWave &wave = s._wave[w];
            for (int32_t b = GStateOps::clampCount(wave.nBalls, GWave::kMaxBalls) - 1; b >= 0; b--) {
                const GBall &ball = wave.ball[b];
                const bool bSliding = ball.fBlend != 0;
                if (bSliding != (nPass == 1) || ball.nLayer != nLayer || !(ball.fAlpha > 0) ||
                    !GBallSprites::isPastEntry(ball.nPath == wave.nPath, ball.fDistance))
                    continue;
                batch.draw(GBallSprites::chainBall(ball.nKind, ball.nColor,
                                                   GBallSprites::rollingFrame(ball.fLastDistance, ball.fRollPhase)),
                           ball.pos, ball.fAngle, ball.fAlpha);
                if (ball.nColor >= kJoker && ball.nState == 0) {
                    // A special ball's trail follows it: the joker's lists, or those of a special
                    // colour above it; the batch ends first.
                    const int32_t nList = ball.nColor == kJoker ? kJokerTrail : kSpecialTrail;
                    if (_particles[nList]._lpHead || _particles[nList + 1]._lpHead) {
                        batch.end();
                        for (int32_t k : {nList, nList + 1}) {
                            GParticleSystem::offsetList(_particles[k], ball.pos);
                            GParticleSystem::blitList(_particles[k], cover);
                        }
                    }
                }
            }
        }
    }
    batch.end();

    if (!showsPayoff(_nPhase, s.nResumePhase))
        return;
    KGraphic *lpPicture = GGame::_lpGfx[GBallSprites::kLaunchBall];
    if (!lpPicture)
        return;
    for (int32_t p = 0; p < nPaths; p++) {
        const GBall &marker = s.exitMarker[p];
        if (marker.nLayer != nLayer || marker.nState == 2 || batch.isCovered(marker.pos))
            continue;
        lpPicture->blitAlphaRectFxF(144, 0, 180, 36, float(marker.pos.x - GBallSprites::kBallHalf),
                                    float(marker.pos.y - GBallSprites::kBallHalf), float(marker.fAngle + 180), 1.0f,
                                    float(marker.fAlpha));
    }
}
