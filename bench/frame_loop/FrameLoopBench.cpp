// The frame loop's own cost: 600 frames that only clear and flip, on each back end, against a
// bare SDL loop doing the same clear and swap on the same kind of context. Pacing is off.
// Prints the mean frame cost in microseconds and the ratio (target: at most 1.10).
// The offscreen driver's swap presents nothing and so never makes the renderer run the frame's
// clear; both loops finish the frame after the swap, as a real present would, so that each
// frame costs what it costs on a display.

#include "EAGLView.h"
#include "HeadlessWindow.h"
#include "KWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kFrames = 600;
constexpr int kRounds = 7;

struct Round {
    double fEngine;
    double fBare;
};

typedef void (*ClearColorFn)(float, float, float, float);
typedef void (*ClearFn)(uint32_t);
typedef void (*FinishFn)();

FinishFn glFinishFn() { return reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish")); }

double microsecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

/** The bare loop: clear and swap on the view's context, with SDL's own event poll. */
double bareLoop(EAGLView &view) {
    auto glClearColorFn = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
    auto glClearFn = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
    FinishFn glFinish = glFinishFn();
    SDL_Event event;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; i++) {
        glClearColorFn(0.f, 0.f, static_cast<float>(i & 1), 1.f);
        glClearFn(0x4000); // GL_COLOR_BUFFER_BIT
        SDL_GL_SwapWindow(view.getSDLWindow());
        glFinish();
        while (SDL_PollEvent(&event)) {
        }
    }
    return microsecondsSince(start) / kFrames;
}

double engineLoop(KWindow &window) {
    window.setMaxFrameRate(-1);
    FinishFn glFinish = glFinishFn();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; i++) {
        window.setClearColor(0, 0, static_cast<float>(i & 1), 1);
        window.setWorldView(0, 0, 0, 1, true);
        window.flipBackBuffer();
        glFinish();
    }
    return microsecondsSince(start) / kFrames;
}

bool measure(int32_t nVersion) {
    // The engine reads SDL's own events, as the bare loop does.
    orvtest::HeadlessWindow headless(nVersion, {.bDesktopEvents = true});
    EAGLView *lpView = headless.view();
    KWindow *lpWindow = headless.window();
    const bool bOk = headless.isReady();
    if (!bOk) {
        printf("GLES%d: no window\n", nVersion);
    } else {
        // Warm both up, then alternate so that drift hits both alike. Each round pairs the two
        // loops; the median round stands, so that a burst of load from other programs on the
        // machine in one round does not decide the figure.
        bareLoop(*lpView);
        engineLoop(*lpWindow);
        std::vector<Round> rounds;
        for (int round = 0; round < kRounds; round++) {
            double fBare = bareLoop(*lpView);
            double fEngine = engineLoop(*lpWindow);
            rounds.push_back(Round{fEngine, fBare});
        }
        std::sort(rounds.begin(), rounds.end(),
                  [](const Round &a, const Round &b) { return a.fEngine / a.fBare < b.fEngine / b.fBare; });
        const Round &median = rounds[rounds.size() / 2];
        printf("GLES%d: frame loop %.1f us, bare SDL loop %.1f us, ratio %.3f (limit 1.10; median of %d rounds)\n",
               nVersion, median.fEngine, median.fBare, median.fEngine / median.fBare, kRounds);
    }
    return bOk;
}

} // namespace

int main() {
    return orvtest::measureOnBothBackEnds(measure);
}
