#pragma once
// The synthesiser's small pieces, shared by the sound effects and the music: oscillator phase,
// the one-pole filters, the two envelope shapes, a noise source and note names. Each works one
// sample at a time; the callers give their own sample rate.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>

namespace Gen {

inline constexpr double kTau = 2 * std::numbers::pi;

// An oscillator's position in its cycle, kept in [0, 1).
struct Phase {
    double value = 0;
    // Moves on by `cycles`: the frequency over the sample rate.
    void advance(double cycles) {
        value += cycles;
        value -= std::floor(value);
    }
};

// One-pole low-pass: the output moves toward the input by the fraction k every sample.
struct LowPass {
    double out = 0;
    static double coefficient(double cutoff_hz, double rate) { return 1 - std::exp(-kTau * cutoff_hz / rate); }
    double operator()(double in, double k) {
        out += k * (in - out);
        return out;
    }
};

// One-pole high-pass: keeps the input's changes, letting its level fade by the factor a every
// sample.
struct HighPass {
    double last_in = 0, out = 0;
    static double coefficient(double cutoff_hz, double rate) { return 1 / (1 + kTau * cutoff_hz / rate); }
    double operator()(double in, double a) {
        out = a * (out + in - last_in);
        last_in = in;
        return out;
    }
};

// The effects' envelope at t seconds: a linear rise over `attack`, a hold that starts `punch`
// louder and falls back to 1 over `sustain`, then a fall to silence over `decay`, squared so it
// tails off softly.
inline double punch_envelope(double t, double attack, double sustain, double punch, double decay) {
    if (t < attack) return t / attack;
    if (t < attack + sustain) return 1 + punch * (1 - (t - attack) / sustain);
    const double e = std::max(0.0, 1 - (t - attack - sustain) / decay);
    return e * e;
}

// The instruments' envelope at t seconds of a note held for `held` seconds: a linear rise over
// a, an exponential fall with time constant d toward the level s while held, then a linear
// release over r; continuous everywhere so no note clicks.
inline double adsr(double t, double held, double a, double d, double s, double r) {
    auto level = [&](double u) {
        if (u < a) return u / a;
        return s + (1 - s) * std::exp(-(u - a) / d);
    };
    if (t < held) return level(t);
    return level(held) * std::max(0.0, 1 - (t - held) / r);
}

// A tiny deterministic noise source (xorshift), in [-1, 1).
struct Noise {
    uint32_t s;
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s / 2147483648.0 - 1.0;
    }
};

// The pitch class of the note letter and accidentals that start `name` ("C" 0, "F#" 6, "Bb" 10,
// "Cb" -1), setting `end` past them; throws on anything but a letter from A to G first.
int pitch_class(const std::string& name, std::size_t& end);

// The frequency of a MIDI note number (A4 = 69 = 440 Hz).
inline double midi_hz(double note) { return 440.0 * std::exp2((note - 69) / 12); }

}  // namespace Gen
