// The 28 effects. Each recipe layers a few gestures of SoundRecipes; every sound is then
// given soft edges, a little room and a common loudness before it is encoded.

#include "SoundSet.h"

#include "OggWriter.h"
#include "SoundRecipes.h"

#include <cmath>

namespace datagen {
namespace {

// Turns a sound id into a finished effect. The id indexes both this table and kRecipes, so the two
// must keep the same order. A recipe renders its gestures, shifts them with at and stacks them
// with layer; synthesizeSound then adds the reverb, sets the peak and fades the edges, and
// makeSound encodes the result under the name found here. Noise gets fixed seeds, so a recipe
// gives the same samples on each run.
const char *const kSoundNames[kSoundCount] = {
    "click.ogg",
    "play_shoot.ogg",
    "play_insert.ogg",
    "play_launch.ogg",
    "play_match.ogg",
    "play_switchcolors.ogg",
    "play_chainsrejoin.ogg",
    "play_hit_bumper.ogg",
    "play_bonus_appears.ogg",
    "play_puzzle_match.ogg",
    "play_puzzle_nomatch.ogg",
    "play_puzzle_explodes.ogg",
    "bonus_soul_shot.ogg",
    "bonus_impact_detonates.ogg",
    "bonus_slow.ogg",
    "bonus_stop.ogg",
    "bonus_rewind.ogg",
    "bonus_chain_scanner.ogg",
    "bonus_color_scanner.ogg",
    "bonus_speed_shot.ogg",
    "bonus_power_ball.ogg",
    "bonus_soul.ogg",
    "bonus_impact.ogg",
    "bonus_accuracy_shot.ogg",
    "bonus_coin.ogg",
    "bonus_pusher.ogg",
    "bonus_rainbow_hammer.ogg",
    "bonus_impact_hammer.ogg",
};

// Delays a sound by mixing it into an empty buffer at an offset; mixInto fills the gap before it
// with zeros.
Samples at(const Samples &s, double seconds) {
    Samples out;
    mixInto(out, s, samplesFor(seconds));
    return out;
}

// Starts all parts together, each with its own gain. The result is as long as the longest part,
// and the sum may exceed 1 because synthesizeSound rescales it later.
Samples layer(std::initializer_list<std::pair<Samples, float>> parts) {
    Samples out;
    for (const auto &p : parts) mixInto(out, p.first, 0, p.second);
    return out;
}

Samples explosion(double seconds, uint64_t seed) {
    Noise noise(seed);
    LowPass lp, lp2;
    Samples rumble = renderSound(seconds, [&](double t) {
        // The cutoff falls from 3120 Hz towards 120 Hz, so the noise opens as a crack and darkens
        // into a rumble.
        float cutoff = float(3000.0 * std::exp(-t / 0.18) + 120.0);
        // Two low-passes in series cut the highs more steeply than one; each needs its own object
        // because it holds its own state.
        float v = lp2.process(lp.process(noise.next(), cutoff), cutoff * 1.5f);
        // The factor 3 makes up for level lost in the filtering.
        return v * 3.0f * attackDecay(t, 0.003, seconds * 0.3);
    });
    return layer({{rumble, 1.0f}, {thump(seconds, 140, 38, seconds * 0.25), 0.9f}});
}

Samples makeClick() {
    return layer({{bell(0.06, 1850, 0.012, 0.4f), 1.0f}, {noiseSweep(0.03, 4000, 2500, 2.0f, 0.0005, 0.004, 11), 0.5f}});
}

Samples makeShoot() {
    return layer({{glide(0.18, 950, 220, 0.002, 0.05, triangleWave), 1.0f},
                  {noiseSweep(0.12, 2500, 600, 1.5f, 0.002, 0.03, 12), 0.6f}});
}

Samples makeInsert() {
    Samples clack = layer({{bell(0.1, 1250, 0.018, 0.8f), 1.0f}, {noiseSweep(0.03, 3000, 2000, 3.0f, 0.0005, 0.006, 13), 0.4f}});
    // The second, quieter bell comes 35 ms after the clack, so the insert is heard as a double
    // tap.
    return layer({{clack, 1.0f}, {at(bell(0.08, 1480, 0.012, 0.6f), 0.035), 0.5f}});
}

Samples makeLaunch() {
    return layer({{noiseSweep(0.4, 300, 3200, 2.5f, 0.05, 0.12, 14), 1.0f},
                  {glide(0.35, 180, 420, 0.03, 0.1, softSaw), 0.35f}});
}

// The notes start 45 ms apart but last 0.6 s each, so they blend into a chord.
Samples makeMatch() { return arpeggio({79, 83, 86, 91}, 0.045, 0.12, sineWave); }

Samples makeSwitchColors() {
    Samples up = glide(0.09, 500, 1100, 0.005, 0.05, triangleWave);
    Samples down = glide(0.09, 1100, 650, 0.005, 0.05, triangleWave);
    // The falling glide enters at 0.08 s, 10 ms before the rising one ends, leaving no gap between
    // them.
    return layer({{up, 0.8f}, {at(down, 0.08), 0.8f}, {noiseSweep(0.18, 1000, 4000, 3.0f, 0.02, 0.06, 15), 0.3f}});
}

Samples makeChainsRejoin() {
    return layer({{thump(0.3, 160, 70, 0.08), 1.0f}, {bell(0.25, 620, 0.05, 1.2f), 0.5f},
                  {at(bell(0.2, 930, 0.03, 1.0f), 0.02), 0.3f}});
}

Samples makeHitBumper() {
    double phase = 0;
    Samples boing = renderSound(0.4, [&](double t) {
        // Two effects shape the pitch: an 18 Hz wobble of up to 25% that dies away, and a brief
        // push that starts the tone at 390 Hz and lets it settle around 260 Hz.
        double f = 260 * (1.0 + 0.25 * std::sin(2 * M_PI * 18 * t) * std::exp(-t / 0.12)) * (1.0 + 0.5 * std::exp(-t / 0.02));
        phase += f / kSampleRate;
        return sineWave(phase) * attackDecay(t, 0.002, 0.12);
    });
    return layer({{boing, 1.0f}, {bell(0.05, 2200, 0.008, 0.5f), 0.4f}});
}

Samples makeBonusAppears() {
    Samples sparkle = arpeggio({84, 88, 91, 96, 100, 103}, 0.06, 0.15, sineWave);
    return layer({{sparkle, 1.0f}, {noiseSweep(0.6, 5000, 9000, 4.0f, 0.2, 0.2, 16), 0.3f}});
}

Samples makePuzzleMatch() {
    // The second bell is seven semitones, a fifth, above the first and enters while that one still
    // rings.
    return layer({{bell(0.7, noteHz(84), 0.18, 0.7f), 1.0f}, {at(bell(0.6, noteHz(91), 0.18, 0.7f), 0.11), 0.9f}});
}

Samples makePuzzleNoMatch() {
    LowPass lp;
    double phase = 0;
    return renderSound(0.32, [&](double t) {
        // The buzz steps down from 155 to 146 Hz at 0.14 s; the running phase keeps the wave
        // unbroken across the step.
        double f = t < 0.14 ? 155.0 : 146.0;
        phase += f / kSampleRate;
        float env = attackHoldRelease(t, 0.005, 0.22, 0.09);
        // This dip to 30% is centred on the pitch step, so the ear hears two separate buzzes.
        if (t > 0.13 && t < 0.15) env *= 0.3f;
        return lp.process(softSquare(phase), 1200.0f) * env;
    });
}

Samples makePuzzleExplodes() { return layer({{explosion(0.9, 17), 1.0f}, {at(bell(0.4, 1600, 0.05, 1.0f), 0.01), 0.2f}}); }

Samples makeSoulShot() {
    double phase1 = 0, phase2 = 0;
    Samples choir = renderSound(0.75, [&](double t) {
        double vib = 1.0 + 0.012 * std::sin(2 * M_PI * 6 * t);
        // The pitch climbs steadily while it wavers: without the vibrato it goes from 660 Hz to
        // about 808 Hz at 0.75 s.
        double f = 660 * vib * (1.0 + 0.3 * t);
        phase1 += f / kSampleRate;
        // The second voice stays a fifth above the first, because its phase advances 1.5 times as
        // fast.
        phase2 += f * 1.5 / kSampleRate;
        return (sineWave(phase1) + 0.5f * sineWave(phase2)) * attackHoldRelease(t, 0.12, 0.25, 0.35);
    });
    return layer({{choir, 0.8f}, {noiseSweep(0.75, 800, 5000, 1.2f, 0.15, 0.2, 18), 0.6f}});
}

Samples makeImpactDetonates() {
    return layer({{explosion(1.3, 19), 1.0f}, {noiseSweep(0.5, 6000, 1500, 1.0f, 0.001, 0.05, 20), 0.4f}});
}

Samples makeSlow() { return layer({{glide(0.85, 700, 140, 0.02, 0.35, softSaw), 0.8f}, {glide(0.85, 350, 70, 0.02, 0.35, sineWave), 0.6f}}); }

Samples makeStop() {
    Samples tick = layer({{bell(0.08, 2400, 0.01, 0.3f), 1.0f}, {noiseSweep(0.02, 5000, 3000, 3.0f, 0.0005, 0.004, 21), 0.5f}});
    Samples tock = layer({{bell(0.08, 1700, 0.012, 0.3f), 1.0f}});
    // Tick, tock and bell start at 0, 0.16 and 0.32 s, an even beat that ends on the longest ring.
    return layer({{tick, 0.8f}, {at(tock, 0.16), 0.8f}, {at(bell(0.5, 1318, 0.15, 0.9f), 0.32), 0.7f}});
}

Samples makeRewind() {
    double phase = 0;
    return renderSound(0.8, [&](double t) {
        // The base pitch rises by a factor of e squared, from 300 to about 2217 Hz, with a 22 Hz
        // flutter of 15% either way.
        double f = 300 * std::exp(2.0 * t / 0.8) * (1.0 + 0.15 * std::sin(2 * M_PI * 22 * t));
        phase += f / kSampleRate;
        // Attack, hold and release add up to exactly the 0.8 s rendered, so the envelope reaches
        // zero as the buffer ends. Change these lengths together.
        return harmonicSaw(phase, 5) * attackHoldRelease(t, 0.03, 0.6, 0.17) * 0.7f;
    });
}

// Shared by both scanner effects, which differ in their notes and noise seed.
Samples scanner(const std::vector<double> &notes, uint64_t seed) {
    Samples sweep = renderSound(0.9, [&](double t) {
        double f = 900 + 700 * std::sin(M_PI * t / 0.9);
        // The tremolo swings the level between 0.2 and 1.0, 14 times a second.
        float trem = 0.6f + 0.4f * float(std::sin(2 * M_PI * 14 * t));
        return float(std::sin(2 * M_PI * f * t)) * trem * attackHoldRelease(t, 0.05, 0.6, 0.25);
    });
    return layer({{sweep, 0.35f}, {arpeggio(notes, 0.12, 0.09, triangleWave), 0.9f},
                  {noiseSweep(0.9, 2000, 6000, 5.0f, 0.1, 0.3, seed), 0.15f}});
}

Samples makeChainScanner() { return scanner({88, 88, 88, 93}, 22); }
Samples makeColorScanner() { return scanner({72, 76, 79, 84, 88, 91}, 23); }

Samples makeSpeedShot() {
    return layer({{glide(0.45, 300, 2400, 0.01, 0.18, triangleWave), 0.8f}, {noiseSweep(0.45, 500, 7000, 1.5f, 0.01, 0.15, 24), 0.6f}});
}

Samples makePowerBall() { return arpeggio({60, 64, 67, 72, 76, 79, 84}, 0.07, 0.14, softSquare); }

Samples makeSoul() {
    Samples pad = renderSound(1.1, [&](double t) {
        static const double chord[4] = {69, 73, 76, 81};
        double sum = 0;
        for (double n : chord) sum += std::sin(2 * M_PI * noteHz(n) * (1.0 + 0.003 * std::sin(2 * M_PI * 5 * t)) * t);
        // Four sines can add up to 4, so 0.3 brings the chord back to about 1.
        return float(sum * 0.3) * attackHoldRelease(t, 0.25, 0.45, 0.4);
    });
    return layer({{pad, 1.0f}, {arpeggio({93, 100, 105}, 0.15, 0.2, sineWave), 0.4f}});
}

Samples makeImpact() {
    double phase = 0;
    Samples hum = renderSound(0.6, [&](double t) {
        // The hum rises from 80 to 340 Hz over its 0.6 s.
        double f = 80 + 260 * t / 0.6;
        phase += f / kSampleRate;
        return harmonicSaw(phase, 10) * attackHoldRelease(t, 0.3, 0.25, 0.05) * 0.6f;
    });
    // The thump lands at 0.55 s, just when the hum's hold ends and its 50 ms release begins.
    // Moving one means moving the other.
    return layer({{hum, 1.0f}, {at(thump(0.3, 180, 50, 0.08), 0.55), 1.0f}});
}

Samples makeAccuracyShot() {
    // A steady pitch needs no running phase, so frequency times t is enough here.
    Samples beep = renderSound(0.06, [&](double t) { return sineWave(1760 * t) * attackHoldRelease(t, 0.003, 0.045, 0.01); });
    // The glide starts on the beeps' own 1760 Hz and rises a fifth, continuing their 0.1 s rhythm.
    return layer({{beep, 0.7f}, {at(beep, 0.1), 0.7f}, {at(glide(0.25, 1760, 2637, 0.003, 0.1, sineWave), 0.2), 0.8f}});
}

Samples makeCoin() {
    Samples b = renderSound(0.08, [&](double t) { return harmonicSquare(noteHz(83) * t, 4) * 0.5f; });
    Samples e = renderSound(0.4, [&](double t) { return harmonicSquare(noteHz(88) * t, 4) * 0.5f * attackDecay(t, 0.002, 0.12); });
    // The higher note enters at 0.075 s, 5 ms before the first one stops, so the two join without
    // a pause.
    return layer({{b, 1.0f}, {at(e, 0.075), 1.0f}, {at(bell(0.3, noteHz(100), 0.06, 0.5f), 0.075), 0.3f}});
}

Samples makePusher() {
    Samples out;
    for (int i = 0; i < 4; i++) {
        // Each clunk takes its own seed, 25 to 28, so the four noise bursts differ.
        Samples clunk = layer({{thump(0.15, 120, 60, 0.04), 1.0f}, {noiseSweep(0.08, 900, 400, 2.0f, 0.001, 0.02, 25 + i), 0.6f}});
        // The clunks come 0.13 s apart and fade with gains of 0.9, 0.78, 0.66 and 0.54.
        mixInto(out, clunk, samplesFor(0.13 * i), 0.9f - 0.12f * i);
    }
    return out;
}

// The blow shared by both hammer effects; the seed varies only its noise burst.
Samples hammerStrike(uint64_t seed) {
    return layer({{thump(0.5, 200, 60, 0.12), 1.0f}, {bell(0.8, 420, 0.25, 1.4f), 0.7f},
                  {noiseSweep(0.06, 4000, 1500, 1.0f, 0.0005, 0.015, seed), 0.6f}});
}

Samples makeRainbowHammer() {
    return layer({{hammerStrike(30), 0.8f}, {at(arpeggio({84, 86, 88, 91, 93, 96, 98}, 0.05, 0.12, sineWave), 0.08), 0.7f}});
}

Samples makeImpactHammer() { return layer({{hammerStrike(31), 1.0f}, {at(explosion(0.9, 32), 0.05), 0.8f}}); }

using Recipe = Samples (*)();
// Must follow the order of kSoundNames. An entry left out would still compile, but the last slot
// would be null and synthesizeSound would call it.
const Recipe kRecipes[kSoundCount] = {
    makeClick, makeShoot, makeInsert, makeLaunch, makeMatch, makeSwitchColors, makeChainsRejoin,
    makeHitBumper, makeBonusAppears, makePuzzleMatch, makePuzzleNoMatch, makePuzzleExplodes, makeSoulShot,
    makeImpactDetonates, makeSlow, makeStop, makeRewind, makeChainScanner, makeColorScanner, makeSpeedShot,
    makePowerBall, makeSoul, makeImpact, makeAccuracyShot, makeCoin, makePusher, makeRainbowHammer,
    makeImpactHammer,
};

} // namespace

const char *soundFileName(int id) { return id >= 0 && id < kSoundCount ? kSoundNames[id] : ""; }

// The order of steps matters: the reverb changes the peak, so normalizing comes after it, and the
// fades come last so that the first and last samples are exactly zero. The result is 0.15 s longer
// than the recipe's own sound, to hold the reverb tail.
Samples synthesizeSound(int id) {
    if (id < 0 || id >= kSoundCount) return {};
    Samples dry = kRecipes[id]();
    Samples wet = reverb(dry, 0.12f, 0.3f, 0.15);
    normalize(wet, 0.8f);
    fadeEdges(wet, 0.002, 0.02);
    return wet;
}

OutputFile makeSound(int id) {
    return {std::string("data/sfx/") + soundFileName(id), encodeOggVorbis(synthesizeSound(id), 0x4F52 + id)};
}

} // namespace datagen
