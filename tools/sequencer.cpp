// The step sequencer that the three tracks are written on: notes, chords and drum patterns read
// from text, the four voices that play them into a loop, and the final level.
//
// Every voice is mixed into the loop circularly: whatever rings past the end of the loop (a
// release, an echo) lands at its start, so the last sample joins the first without a seam.

#include "sequencer.h"

#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>

namespace Gen {
namespace {

// "C5", "F#4", "Bb3" -> MIDI note number (C4 = 60).
int parse_note(const std::string& s) {
    size_t i = 0;
    // pitch_class() moves i past the note name, so what is left from i on is the octave.
    const int n = pitch_class(s, i);
    if (i >= s.size()) throw std::runtime_error("note without octave " + s);
    // "C5" gives 0 + 12 * (5 + 1) = 72.
    return n + 12 * (std::stoi(s.substr(i)) + 1);
}

// A chord symbol such as "Am", "F", "Bb", "C#m", "E", "G7" -> the root's pitch class and its
// triad (or seventh) as offsets from the root.
Chord parse_chord(const std::string& s) {
    size_t i = 0;
    Chord c{pitch_class(s, i), {}};
    // Only an 'm' directly after the root counts, so i must already have been moved by
    // pitch_class() above.
    const bool minor = i < s.size() && s[i] == 'm';
    // "Am" gives 0, 3, 7 and "G7" gives 0, 4, 7, 10.
    c.tones = {0, minor ? 3 : 4, 7};
    if (s.back() == '7') c.tones.push_back(10);
    // Keeps the root within 0 to 11, even if an accidental took it below zero; the octave sums in
    // bass_line(), arpeggio() and pads() rely on that range.
    c.root = (c.root + 12) % 12;
    return c;
}

// Drums as one character per sixteenth: 'x' a hit, 'o' a softer one, '.' nothing. Bars are
// separated by '|' and must hold 16 characters each.
std::vector<Note> drum_bar(const std::string& pattern, double at_step) {
    // Length 1 and pitch 0 are only fillers, since play_drums() reads just the step and the
    // velocity.
    std::vector<Note> out;
    if (pattern.size() != kStepsPerBar) throw std::runtime_error("drum bar must be 16 steps: " + pattern);
    for (int i = 0; i < kStepsPerBar; ++i)
        if (pattern[i] != '.') out.push_back({at_step + i, 1, 0, pattern[i] == 'x' ? 1.0 : 0.55});
    return out;
}

// PolyBLEP smooths the jumps of the saw and pulse waves, so the high notes do not alias.
double blep(double t, double dt) {
    // t is the phase and dt the phase covered by one sample. Just after the wrap the correction
    // runs from -1 at t = 0 to 0 at t = dt; just before it, from 0 up to 1. A saw therefore
    // crosses its jump through 0 instead of leaping from 1 to -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}
double saw(double ph, double dt) { return 2 * ph - 1 - blep(ph, dt); }
// The difference of two saws set apart by the duty is a pulse with both edges smoothed. With duty
// 0.25 it is -1.5 for the first quarter and 0.5 for the rest, so it averages zero at any duty.
double pulse(double ph, double dt, double duty) {
    double q = ph + 1 - duty;
    q -= std::floor(q);
    return saw(ph, dt) - saw(q, dt);
}

// A note as a voice plays it: held for its length times the voice's gate (the part of the step
// it sounds), then ringing on for the release; from its first sample in the loop.
struct Sounding {
    double held;   // seconds
    size_t count;  // samples, with the release
    size_t start;  // sample
};
Sounding sounding(const Mix& mix, const Note& n, double gate, double release) {
    // At 120 beats a minute a step is 0.125 s, so 4 steps with gate 0.92 are held 0.46 s; a
    // release of 0.08 s makes 0.54 s of samples. The start is left unwrapped, as Mix::add() wraps
    // each position.
    const double held = n.len * mix.step_seconds() * gate;
    return {held, static_cast<size_t>((held + release) * kSampleRate), mix.at(n.step)};
}

}  // namespace

void Mix::add(size_t pos, double v, double pan) {
    const size_t i = pos % length_;
    // Equal-power panning: -1 to 1 maps to a quarter turn, so the squares of the two gains always
    // sum to 1. The centre gives about 0.707 on each side.
    const double a = (pan + 1) * kTau / 8;
    l_[i] += static_cast<float>(v * std::cos(a));
    r_[i] += static_cast<float>(v * std::sin(a));
}

std::vector<Note> melody(const std::string& text, double vel) {
    std::vector<Note> notes;
    std::istringstream bars(text);
    std::string bar;
    double step = 0;
    int bar_index = 0;
    while (std::getline(bars, bar, '|')) {
        std::istringstream tokens(bar);
        std::string tok;
        double in_bar = 0;
        while (tokens >> tok) {
            const size_t colon = tok.find(':');
            if (colon == std::string::npos) throw std::runtime_error("bad token " + tok);
            // Lengths may be fractional, but the bar check below compares exactly: halves and
            // quarters add up to 16 without error, while thirds might not.
            const double len = std::stod(tok.substr(colon + 1));
            const std::string name = tok.substr(0, colon);
            // A rest adds no note but still moves the step forward below.
            if (name != "r") notes.push_back({step, len, parse_note(name), vel});
            step += len;
            in_bar += len;
        }
        if (in_bar != kStepsPerBar)
            throw std::runtime_error("bar " + std::to_string(bar_index) + " holds " + std::to_string(in_bar) + " steps: " + bar);
        // Bars are counted from 0 in the error message above.
        ++bar_index;
    }
    return notes;
}

// Any run of blanks separates symbols, so the scores can space out their sections freely. The
// number of chords sets how many bars the bass, arpeggio or pad built from them covers.
std::vector<Chord> progression(const std::string& text) {
    std::vector<Chord> out;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) out.push_back(parse_chord(tok));
    return out;
}

void play_lead(Mix& mix, const std::vector<Note>& notes, const LeadVoice& v) {
    const double sr = kSampleRate;
    for (const Note& n : notes) {
        const auto [held, count, start] = sounding(mix, n, 0.92, v.release);
        // The second oscillator starts at another phase, so the two do not begin every note in
        // step.
        Phase ph1, ph2{0.37};
        LowPass lp;
        const double k = LowPass::coefficient(v.cutoff, sr);
        for (size_t i = 0; i < count; ++i) {
            const double t = i / sr;
            double bend = 0;
            // Vibrato starts after the delay and grows to full depth over 0.2 s; with a delay of
            // 0.18 s it is at half depth at 0.28 s. Its sine starts from zero there, so the pitch
            // does not jump.
            if (t > v.vib_delay) bend = v.vib_depth * std::sin(kTau * v.vib_rate * (t - v.vib_delay)) * std::min(1.0, (t - v.vib_delay) / 0.2);
            const double f1 = midi_hz(n.midi + bend), f2 = midi_hz(n.midi + bend + v.detune);
            const double s = 0.65 * pulse(ph1.value, f1 / sr, v.duty) + 0.35 * saw(ph2.value, f2 / sr);
            // Phases are accumulated rather than computed from t, which keeps the wave continuous
            // while the vibrato changes its frequency.
            ph1.advance(f1 / sr);
            ph2.advance(f2 / sr);
            const double out = lp(s, k) * adsr(t, held, v.attack, v.decay, v.sustain, v.release) * v.gain * n.vel;
            mix.add(start + i, out, v.pan);
            // Three repeats of the finished sample, each half as loud as the one before. The
            // default voice gives 0.3, 0.15 and 0.075 after 3, 6 and 9 steps, panned left, right,
            // left.
            for (int e = 1; e <= 3; ++e) {
                const double g = v.echo_gain * std::pow(0.5, e - 1);
                mix.add(start + i + mix.at(v.echo_steps * e), out * g, e % 2 ? -0.6 : 0.6);
            }
        }
    }
}

void play_bass(Mix& mix, const std::vector<Note>& notes, const BassVoice& v) {
    const double sr = kSampleRate;
    for (const Note& n : notes) {
        const auto [held, count, start] = sounding(mix, n, 0.85, v.release);
        const double f = midi_hz(n.midi);
        Phase ph, sub;
        LowPass lp1, lp2;
        for (size_t i = 0; i < count; ++i) {
            const double t = i / sr;
            const double s = 0.7 * saw(ph.value, f / sr) + 0.5 * std::sin(kTau * sub.value);
            ph.advance(f / sr);
            sub.advance(f / 2 / sr);
            // The cutoff falls through the note, so its coefficient is computed for each sample.
            // By default it goes from 1780 Hz at the start to about 895 Hz after 0.12 s, settling
            // toward 380.
            const double fc = v.cutoff + v.env_cutoff * std::exp(-t / v.decay);
            const double k = LowPass::coefficient(fc, sr);
            // Two filters in series with the same coefficient cut the highs more steeply than one.
            mix.add(start + i, lp2(lp1(s, k), k) * adsr(t, held, 0.004, 0.2, 0.75, v.release) * v.gain * n.vel, 0);
        }
    }
}

void play_keys(Mix& mix, const std::vector<Note>& notes, const KeysVoice& v) {
    const double sr = kSampleRate;
    for (const Note& n : notes) {
        const auto [held, count, start] = sounding(mix, n, 0.95, v.release);
        const double f = midi_hz(n.midi);
        // Separate starting phases keep the pad's saws from lining up at the attack; the pluck
        // uses only the first.
        Phase ph[3] = {{0}, {0.31}, {0.67}};
        LowPass lp;
        const double k = LowPass::coefficient(v.cutoff, sr);
        for (size_t i = 0; i < count; ++i) {
            const double t = i / sr;
            double s;
            if (v.pad) {
                s = 0;
                for (int j = 0; j < 3; ++j) {
                    // The three saws sit 0.1 semitone below, on and above the note, and the
                    // division by 3 keeps their sum in the range of one.
                    const double fj = f * std::exp2((j - 1) * 0.1 / 12);
                    s += saw(ph[j].value, fj / sr) / 3;
                    ph[j].advance(fj / sr);
                }
            } else {
                s = pulse(ph[0].value, f / sr, v.duty);
                ph[0].advance(f / sr);
            }
            mix.add(start + i, lp(s, k) * adsr(t, held, v.attack, v.decay, v.sustain, v.release) * v.gain * n.vel, v.pan);
        }
    }
}


void play_drums(Mix& mix, const std::vector<Note>& hits, Drum kind, double gain) {
    const double sr = kSampleRate;
    uint32_t seed = 0x1234567u + static_cast<uint32_t>(kind) * 977;
    for (const Note& h : hits) {
        // Each hit gets its own seed, so repeated hits do not share the same noise, yet every run
        // gives the same samples. Unsigned overflow simply wraps.
        Noise noise{seed += 7919};
        const size_t start = mix.at(h.step);
        const double len = kind == Drum::Kick ? 0.42 : kind == Drum::Snare ? 0.26 : kind == Drum::Hat ? 0.07 : 0.3;
        const size_t count = static_cast<size_t>(len * sr);
        double ph = 0;
        HighPass hp, hp2;
        for (size_t i = 0; i < count; ++i) {
            const double t = i / sr;
            // A 1 ms fade in and a 10 ms fade out bring both ends of the hit to silence or near
            // it, which avoids clicks.
            const double fade = std::min(1.0, (count - i) / (0.01 * sr)) * std::min(1.0, t / 0.001);
            double s = 0, pan = 0;
            switch (kind) {
                case Drum::Kick: {
                    // The pitch drops from 166 Hz toward 46, passing about 90 Hz after 35 ms.
                    // Because it moves, the phase is summed sample by sample.
                    const double f = 46 + 120 * std::exp(-t / 0.035);
                    ph += f / sr;
                    s = std::sin(kTau * ph) * std::exp(-t / 0.2);
                    break;
                }
                case Drum::Snare: {
                    const double noisy = hp(noise.next(), HighPass::coefficient(900, sr));
                    ph += 190 / sr;
                    // The tone dies away faster than the noise, so it shapes the strike and the
                    // noise forms the tail.
                    s = 0.75 * noisy * std::exp(-t / 0.08) + 0.5 * std::sin(kTau * ph) * std::exp(-t / 0.045);
                    pan = -0.1;
                    break;
                }
                case Drum::Hat:
                case Drum::OpenHat: {
                    const double a = HighPass::coefficient(6000, sr);
                    // Both hats share this path and differ in decay, 0.022 against 0.11 s, and in
                    // the length chosen above.
                    s = hp2(hp(noise.next(), a), a) * std::exp(-t / (kind == Drum::Hat ? 0.022 : 0.11));
                    pan = 0.3;
                    break;
                }
            }
            mix.add(start + i, s * fade * gain * h.vel, pan);
        }
    }
}

std::vector<Note> bass_line(const std::vector<Chord>& chords, const std::vector<int>& shape, int low, double len) {
    std::vector<Note> out;
    const double per = static_cast<double>(kStepsPerBar) / shape.size();
    for (size_t b = 0; b < chords.size(); ++b) {
        // Lifts the root to the first match at or above low. For low 33 and F (5) it is 5 - 9 + 12
        // = 8, so 41. Adding 12 matters because % keeps the sign of a negative number.
        const int root = low + ((chords[b].root - low % 12) + 12) % 12;
        for (size_t i = 0; i < shape.size(); ++i)
            if (shape[i] != kRest) out.push_back({b * 16.0 + i * per, len * per / 2, root + shape[i], i % 2 ? 0.8 : 1.0});
    }
    return out;
}

std::vector<Note> arpeggio(const std::vector<Chord>& chords, const std::vector<int>& order, int low, double len) {
    std::vector<Note> out;
    for (size_t b = 0; b < chords.size(); ++b) {
        const int root = low + ((chords[b].root - low % 12) + 12) % 12;
        std::vector<int> tones = chords[b].tones;
        // The octave follows the chord's own tones, so index 3 is the octave of a triad but the
        // seventh of a four-note chord, whose octave is index 4.
        tones.push_back(12);
        for (int i = 0; i < kStepsPerBar; ++i) {
            const int idx = order[i % order.size()];
            // Must come before the modulo below: tones.size() is unsigned, so a negative index
            // would turn into a huge number.
            if (idx < 0) continue;
            out.push_back({b * 16.0 + i, len, root + tones[idx % tones.size()], i % 4 == 0 ? 1.0 : 0.7});
        }
    }
    return out;
}

std::vector<Note> pads(const std::vector<Chord>& chords, int low) {
    std::vector<Note> out;
    for (size_t b = 0; b < chords.size(); ++b) {
        const int root = low + ((chords[b].root - low % 12) + 12) % 12;
        for (int t : chords[b].tones) out.push_back({b * 16.0, 16, root + t, 1.0});
    }
    return out;
}

std::vector<Note> drums(const std::vector<std::string>& bars) {
    std::vector<Note> out;
    for (size_t b = 0; b < bars.size(); ++b) {
        auto one = drum_bar(bars[b], b * 16.0);
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

std::vector<std::string> repeat(const std::string& bar, int n) { return std::vector<std::string>(n, bar); }

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Track master(const std::string& name, Mix& mix) {
    constexpr double kTargetRms = 0.125, kKnee = 0.7, kCeiling = 0.92;
    auto& l = mix.left();
    auto& r = mix.right();
    double sum = 0;
    for (size_t i = 0; i < l.size(); ++i) sum += double(l[i]) * l[i] + double(r[i]) * r[i];
    const double rms = std::sqrt(sum / (2.0 * l.size()));
    // A silent loop keeps a gain of 1 instead of dividing by zero.
    const double g = rms > 0 ? kTargetRms / rms : 1;
    auto shape = [&](float& v) {
        double x = v * g;
        const double a = std::abs(x);
        // Levels up to 0.7 pass unchanged. Above that tanh bends them toward 0.92, joining at the
        // same slope so there is no corner; a level of 1.0 comes out near 0.89.
        if (a > kKnee) x = std::copysign(kKnee + (kCeiling - kKnee) * std::tanh((a - kKnee) / (kCeiling - kKnee)), x);
        v = static_cast<float>(x);
    };
    for (auto& v : l) shape(v);
    for (auto& v : r) shape(v);
    // The channels are moved, not copied, so the mix must not be used for rendering afterwards.
    return Track{name, std::move(l), std::move(r)};
}

}  // namespace Gen
