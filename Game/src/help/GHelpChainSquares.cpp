// The help demonstration's lower left and lower right squares: a short chain rolls along a
// curve and a shot makes its two rear balls explode; another chain rolls into the exit, which
// throws out sparks. Both chains roll by each frame's elapsed time, also while the panel
// slides in.

#include "GHelpDemo.h"

#include "GBallSprites.h"
#include "GHelpParticles.h"
#include "GHelpRules.h"

namespace {

constexpr double kBallSpacing = 33;
// Must equal the colours of balls 0 and 1 in kChain, the pair that the shot explodes.
constexpr int32_t kChainShotColor = 3;
constexpr float kChainShotX = 198;
// The middle of the shot's picture: 198 plus half of its width of 36.
constexpr double kShotBurstX = 216;
const GPoint kExitSparks{578, 436};
constexpr double kExitSparksEvery = 1500;

// The four control points of a one-segment track, in panel coordinates without the slide, and the
// ball colours from the rearmost ball on.
struct GChainSetup {
    GPoint p[4];
    int32_t nColor[GHelpDemo::kBalls];
};

const GChainSetup kChain = {{{247, 357}, {238, 384}, {179, 442}, {80, 451}}, {3, 3, 0, 1, 2, 5, 4, 5}};
const GChainSetup kExit = {{{700, 371}, {718, 446}, {657, 452}, {550, 422}}, {4, 5, 0, 1, 2, 3, 4, 5}};

// Puts one chain back at its start. The segment is shared working space: the second chain's set-up
// overwrites the first's points, and exitSparks later writes its curves there.
void setUp(GHelpDemo &demo, GBezier &track, GBall *lpBalls, const GChainSetup &setup) {
    GSegment &segment = demo.helpSegment;
    // Clears what the last user left in the shared segment, which after a volley is a spark's
    // curve.
    segment = GSegment();
    for (int32_t i = 0; i < 4; i++)
        segment._p[i] = setup.p[i];
    segment._nSegLayer = 0;
    track.setSegments(0, 1, &segment, false);
    for (int32_t i = 0; i < GHelpDemo::kBalls; i++) {
        GBall &ball = lpBalls[i];
        ball.initialize();
        ball.nColor = setup.nColor[i];
        // Ball 0 starts at the track's beginning and ball 7 at 231.
        ball.fDistance = kBallSpacing * i;
    }
}

/** One frame of a chain's roll: positions, fades, screen points and angles. */
void roll(const GBezier &track, GBall *lpBalls, double fElapsed, bool bExitChain) {
    const double fStep = fElapsed * GHelpRules::kChainSpeed;
    const double fFadeStep = fElapsed * GHelpRules::kFadeSpeed;
    const double fLength = track.getTotalLength(0);
    for (int32_t i = 0; i < GHelpDemo::kBalls; i++) {
        GBall &ball = lpBalls[i];
        double fPosition = ball.fDistance;
        // When rollBall reports true the ball's explosion is over: state 0 lets it fade by
        // position again and, for ball 0, lets the next shot burst the pair.
        if (GHelpRules::rollBall(fPosition, fStep))
            ball.nState = 0;
        ball.fDistance = fPosition;
        // The exit chain's alpha depends on position alone. In the other chain an exploded ball
        // (state 1) fades from whatever alpha it had, stopping at 0, while the rest fade by their
        // place along the track.
        if (bExitChain)
            ball.fAlpha = GHelpRules::exitFade(fPosition);
        else if (ball.nState == 1)
            ball.fAlpha = ball.fAlpha > fFadeStep ? ball.fAlpha - fFadeStep : 0;
        else
            ball.fAlpha = GHelpRules::chainFade(fPosition, fLength);
        GPoint point;
        GVector tangent;
        int32_t nSegment = 0;
        track.computeFromLength(point, tangent, nSegment, 0, fPosition);
        ball.pos = point;
        ball.fAngle = GHelpRules::tangentAngle(tangent.x, tangent.y);
    }
}

/** Balls 7 down to 0, so that ball 0 lies on top. */
void draw(const GBall *lpBalls, const GHelpFrame &frame) {
    for (int32_t i = GHelpDemo::kBalls - 1; i >= 0; i--) {
        const GBall &ball = lpBalls[i];
        // The ball's own fade times the caller's alpha; a ball with nothing left to show is
        // skipped.
        const float fBlend = frame.fAlpha * static_cast<float>(ball.fAlpha);
        if (fBlend <= 0)
            continue;
        const GPoint point = ball.pos;
        // The rolling frame comes from the distance travelled, so a ball turns as it advances. The
        // slide is added here and not stored in ball.pos.
        GHelpDraw::ball(ball.nColor, GBallSprites::rollingFrame(ball.fDistance, 0), static_cast<float>(point.x),
                        static_cast<float>(point.y) + frame.fPanelY, static_cast<float>(ball.fAngle), fBlend);
    }
}

// Ball positions leave out the slide, so bursts need it added to appear where the balls are drawn.
GPoint onPanel(const GPoint &point, float fPanelY) { return GPoint{point.x, point.y + fPanelY}; }

} // namespace

namespace GHelpSquares {

void resetChains(GHelpDemo &demo) {
    setUp(demo, demo.helpMatchBezier, demo.helpBall, kChain);
    setUp(demo, demo.helpExitBezier, demo.helpExitBall, kExit);
    // The bonus square has no reset of its own; its two timers are cleared here.
    demo.fHelpBonusParticlesDelay[0] = demo.fHelpBonusParticlesDelay[1] = 0;
    demo.fHelpExitParticlesDelay = 0;
}

// The rear ball's distance drives the whole scene: chainShot derives from it whether the shot is
// in flight and how high it is, so the shot cannot drift out of step with the chain.
void chain(GHelpDemo &demo, const GHelpFrame &frame) {
    roll(demo.helpMatchBezier, demo.helpBall, frame.fElapsed, false);
    draw(demo.helpBall, frame);
    GBall &rear = demo.helpBall[0];
    double fShotY = 0;
    if (!GHelpRules::chainShot(rear.fDistance, fShotY))
        return;
    GHelpDraw::sprite(122, 0, 216, 36, 252, kChainShotX, frame.fPanelY + static_cast<float>(fShotY), 0, 1,
                      frame.fAlpha);
    // State 1 marks the pair as already burst. Without that test the bursts would be added again
    // on each later frame of the same shot.
    if (rear.fDistance < GHelpRules::kChainMatch || rear.nState == 1)
        return;
    for (int32_t i = 0; i < 2; i++) {
        GBall &ball = demo.helpBall[i];
        ball.nState = 1;
        GHelpParticles::ballBurst(frame.listB, onPanel(ball.pos, frame.fPanelY), ball.nColor);
    }
    // A third burst, for the shot itself, beside those of the two balls it hit.
    GHelpParticles::ballBurst(frame.listB, onPanel(GPoint{kShotBurstX, fShotY}, frame.fPanelY), kChainShotColor);
}

void exit(GHelpDemo &demo, const GHelpFrame &frame) {
    roll(demo.helpExitBezier, demo.helpExitBall, frame.fElapsed, true);
    draw(demo.helpExitBall, frame);
    // Drawn after the balls, so that they pass underneath the exit's picture.
    GHelpDraw::sprite(140, 0, 0, 131, 130, 509, frame.fPanelY + 371, 180, 0.8f, frame.fAlpha);
    // Nothing here tests for the slide, so volleys also come while the panel moves, 1500 ms being
    // set between them.
    if (!GHelpRules::countDown(demo.fHelpExitParticlesDelay, frame.fElapsed))
        return;
    demo.fHelpExitParticlesDelay = kExitSparksEvery;
    // Lends the shared segment as working space; it comes back holding the last spark's curve.
    GHelpParticles::exitSparks(frame.listB, onPanel(kExitSparks, frame.fPanelY), demo.helpSegment);
}

} // namespace GHelpSquares
