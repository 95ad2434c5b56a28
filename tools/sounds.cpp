// The sound effects, from a small synthesiser in the manner of the classic retro effect makers:
// square, saw, sine, triangle and noise waves; attack, sustain, punch and decay; pitch slide with
// acceleration; vibrato; arpeggio jumps; a resonant low-pass and a high-pass, both sweepable.

#include "content.h"
#include "generator.h"
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Gen {
namespace {

enum class Wave { Square, Saw, Sine, Triangle, Noise };

struct Sfx {
    Wave wave = Wave::Square;
    double freq = 440;           // Hz at the start
    double slide = 0;            // octaves per second
    double slide_accel = 0;      // octaves per second, per second
    double freq_min = 30;        // the slide stops here
    double vib_depth = 0;        // semitones
    double vib_rate = 0;         // Hz
    double vib_delay = 0;        // seconds before the vibrato starts
    std::vector<std::pair<double, double>> arp;  // from this time on, multiply the pitch by this
    double duty = 0.5, duty_sweep = 0;           // square only; sweep per second
    double attack = 0.005, sustain = 0.1, punch = 0, decay = 0.2;  // seconds; punch boosts the sustain's start
    double lpf = 0, lpf_sweep = 0, resonance = 0;  // cutoff Hz (0: off), octaves per second, 0..1
    double hpf = 0, hpf_sweep = 0;                 // cutoff Hz (0: off), octaves per second
    double gain = 1;
    double delay = 0;  // seconds of silence before this layer
};

// Renders one layer, 4x oversampled and averaged down to tame the aliasing of the raw waves.
std::vector<float> render(const Sfx& p, uint32_t seed) {
    constexpr int kOver = 4;
    const double sr = kSampleRate * kOver, dt = 1.0 / sr;
    const double length = p.attack + p.sustain + p.decay;
    const size_t lead = static_cast<size_t>(p.delay * kSampleRate);
    const size_t n = lead + static_cast<size_t>(length * kSampleRate) + 1;
    std::vector<float> out(n, 0.f);
    Noise rng{seed * 2654435761u + 1};
    Phase phase;
    HighPass high_pass;
    double noise_value = rng.next(), lp = 0, bp = 0;
    int noise_slot = 0;
    for (size_t i = lead; i < n; ++i) {
        double acc = 0;
        for (int k = 0; k < kOver; ++k) {
            const double t = ((i - lead) * kOver + k) * dt;
            // pitch
            double octaves = p.slide * t + 0.5 * p.slide_accel * t * t;
            double f = std::max(p.freq * std::exp2(octaves), p.freq_min);
            for (const auto& [at, ratio] : p.arp)
                if (t >= at) f *= ratio;
            if (p.vib_depth > 0 && t > p.vib_delay)
                f *= std::exp2(p.vib_depth / 12 * std::sin(kTau * p.vib_rate * (t - p.vib_delay)));
            phase.advance(f * dt);
            const double ph = phase.value;
            // wave
            double v = 0;
            switch (p.wave) {
                case Wave::Square: v = ph < std::clamp(p.duty + p.duty_sweep * t, 0.05, 0.95) ? 0.6 : -0.6; break;
                case Wave::Saw: v = 1 - 2 * ph; break;
                case Wave::Sine: v = std::sin(kTau * ph); break;
                case Wave::Triangle: v = ph < 0.5 ? 4 * ph - 1 : 3 - 4 * ph; break;
                case Wave::Noise: {
                    const int slot = static_cast<int>(ph * 32);
                    if (slot != noise_slot) {
                        noise_slot = slot;
                        noise_value = rng.next();
                    }
                    v = noise_value;
                    break;
                }
            }
            // resonant low-pass (state variable) and one-pole high-pass
            if (p.lpf > 0) {
                const double fc = std::clamp(p.lpf * std::exp2(p.lpf_sweep * t), 20.0, sr / 6);
                const double fk = 2 * std::sin(kTau / 2 * fc / sr), q = 1 - 0.9 * p.resonance;
                lp += fk * bp;
                const double hp = v - lp - q * bp;
                bp += fk * hp;
                v = lp;
            }
            if (p.hpf > 0) {
                const double fc = std::clamp(p.hpf * std::exp2(p.hpf_sweep * t), 10.0, sr / 4);
                v = high_pass(v, HighPass::coefficient(fc, sr));
            }
            acc += v * punch_envelope(t, p.attack, p.sustain, p.punch, p.decay);
        }
        out[i] = static_cast<float>(acc / kOver * p.gain);
    }
    return out;
}

std::vector<float> layers(std::initializer_list<Sfx> parts, uint32_t seed) {
    std::vector<float> sum;
    for (const Sfx& p : parts) {
        std::vector<float> one = render(p, seed++);
        if (one.size() > sum.size()) sum.resize(one.size(), 0.f);
        for (size_t i = 0; i < one.size(); ++i) sum[i] += one[i];
    }
    return sum;
}

// Short fades so no sound clicks at either end, then the peak set to `peak` of full scale.
std::vector<float> finish(std::vector<float> s, double peak) {
    const size_t in = std::min<size_t>(s.size() / 4, kSampleRate / 500);   // 2 ms
    const size_t out = std::min<size_t>(s.size() / 4, kSampleRate / 80);   // 12.5 ms
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    if (top > 0)
        for (float& v : s) v *= static_cast<float>(peak / top);
    return s;
}

std::vector<float> dash() {
    Sfx air;  // a band of noise sweeping up and away
    air.wave = Wave::Noise;
    air.freq = 2600;
    air.attack = 0.03;
    air.sustain = 0.04;
    air.decay = 0.2;
    air.lpf = 700;
    air.lpf_sweep = 5;
    air.resonance = 0.55;
    air.hpf = 250;
    air.hpf_sweep = 3;
    Sfx swoop;  // a soft rising tone under it
    swoop.wave = Wave::Triangle;
    swoop.freq = 220;
    swoop.slide = 3.5;
    swoop.attack = 0.02;
    swoop.sustain = 0.03;
    swoop.decay = 0.14;
    swoop.gain = 0.35;
    return finish(layers({air, swoop}, 11), 0.7);
}

std::vector<float> dead() {
    Sfx fall;  // a long wailing fall
    fall.wave = Wave::Square;
    fall.duty = 0.35;
    fall.duty_sweep = -0.2;
    fall.freq = 620;
    fall.slide = -2.2;
    fall.vib_depth = 0.7;
    fall.vib_rate = 9;
    fall.attack = 0.005;
    fall.sustain = 0.35;
    fall.decay = 0.75;
    fall.lpf = 3200;
    fall.lpf_sweep = -1.3;
    fall.resonance = 0.2;
    Sfx crunch;  // the impact that starts it
    crunch.wave = Wave::Noise;
    crunch.freq = 900;
    crunch.slide = -2;
    crunch.attack = 0.002;
    crunch.sustain = 0.03;
    crunch.decay = 0.3;
    crunch.lpf = 2500;
    crunch.lpf_sweep = -2;
    crunch.gain = 0.8;
    Sfx thud;  // and the low note it lands on
    thud.wave = Wave::Sine;
    thud.freq = 110;
    thud.slide = -1;
    thud.delay = 0.7;
    thud.attack = 0.01;
    thud.sustain = 0.08;
    thud.decay = 0.45;
    thud.gain = 0.8;
    return finish(layers({fall, crunch, thud}, 21), 0.72);
}

std::vector<float> dizzy() {
    Sfx wobble;
    wobble.wave = Wave::Triangle;
    wobble.freq = 660;
    wobble.slide = -0.8;
    wobble.vib_depth = 3.5;
    wobble.vib_rate = 7;
    wobble.attack = 0.02;
    wobble.sustain = 0.35;
    wobble.decay = 0.45;
    Sfx under = wobble;  // a detuned partner wobbling the other way
    under.wave = Wave::Square;
    under.duty = 0.25;
    under.freq = 440;
    under.vib_depth = 2.5;
    under.vib_rate = 5.3;
    under.lpf = 1800;
    under.gain = 0.35;
    return finish(layers({wobble, under}, 31), 0.68);
}

// One impact in nine flavours: the pitch, the wave and the brightness move so repeats don't grate.
std::vector<float> hit(int k) {
    static constexpr double kPitch[Content::kHitVariants] = {196, 233, 262, 175, 294, 220, 330, 247, 185};
    static constexpr Wave kWave[3] = {Wave::Square, Wave::Triangle, Wave::Saw};
    Sfx body;
    body.wave = kWave[k % 3];
    body.duty = 0.3 + 0.05 * (k % 4);
    body.freq = kPitch[k];
    body.slide = -3.5 - 0.4 * (k % 3);
    body.attack = 0.002;
    body.sustain = 0.02 + 0.005 * (k % 3);
    body.punch = 0.6;
    body.decay = 0.09 + 0.015 * (k % 4);
    body.lpf = 2400 + 450 * k;
    body.lpf_sweep = -3;
    Sfx smack;
    smack.wave = Wave::Noise;
    smack.freq = 1400 + 260 * ((k * 5) % 9);
    smack.slide = -2;
    smack.attack = 0.001;
    smack.sustain = 0.01;
    smack.decay = 0.06 + 0.01 * (k % 3);
    smack.lpf = 5000 - 300 * k;
    smack.hpf = 200;
    smack.gain = 0.7;
    return finish(layers({body, smack}, 100 + k * 7), 0.75);
}

std::vector<float> letsgo() {
    // a bright rising arpeggio that lands and rings with vibrato
    const std::vector<std::pair<double, double>> steps = {
        {0.075, 1.2599}, {0.15, 1.1892}, {0.225, 1.3348}, {0.30, 1.2599}};  // C E G C E
    Sfx lead;
    lead.wave = Wave::Square;
    lead.duty = 0.5;
    lead.duty_sweep = -0.35;
    lead.freq = 523.25;
    lead.arp = steps;
    lead.vib_depth = 0.25;
    lead.vib_rate = 6.5;
    lead.vib_delay = 0.35;
    lead.attack = 0.004;
    lead.sustain = 0.4;
    lead.punch = 0.3;
    lead.decay = 0.35;
    lead.lpf = 5200;
    Sfx low = lead;  // an octave below for body
    low.wave = Wave::Triangle;
    low.freq = 261.63;
    low.gain = 0.6;
    low.vib_depth = 0;
    Sfx shine;  // a glint on the top note
    shine.wave = Wave::Sine;
    shine.freq = 2093;
    shine.delay = 0.3;
    shine.attack = 0.005;
    shine.sustain = 0.05;
    shine.decay = 0.35;
    shine.vib_depth = 0.3;
    shine.vib_rate = 11;
    shine.gain = 0.3;
    return finish(layers({lead, low, shine}, 41), 0.66);
}

void put16(std::ofstream& f, uint16_t v) { f.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void put32(std::ofstream& f, uint32_t v) {
    put16(f, static_cast<uint16_t>(v & 0xFFFF));
    put16(f, static_cast<uint16_t>(v >> 16));
}

}  // namespace

std::vector<Named> make_sound_effects() {
    std::vector<Named> out;
    out.push_back({Content::kDashSample, dash()});
    out.push_back({Content::kDeadSample, dead()});
    out.push_back({Content::kDizzySample, dizzy()});
    for (int k = 0; k < Content::kHitVariants; ++k) out.push_back({std::string(Content::kHitVariantFiles[k]), hit(k)});
    out.push_back({Content::kStartSample, letsgo()});
    return out;
}

void write_wav(const std::vector<float>& mono, const std::filesystem::path& path) {
    std::ofstream f(path, std::ios::binary);
    const uint32_t bytes = static_cast<uint32_t>(mono.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, kSampleRate);
    put32(f, kSampleRate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (float v : mono) put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767))));
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace Gen
