// The three music tracks, composed as patterns on a small step sequencer: a lead melody, a bass
// line, chords or arpeggios and drums, each voice a few lines of synthesis.
//
// Every voice is mixed into the loop circularly: whatever rings past the end of the loop (a
// release, an echo) lands at its start, so the last sample joins the first without a seam.

#include "content.h"
#include "generator.h"
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Gen {
namespace {

constexpr int kStepsPerBar = 16;  // sixteenth notes

// "C5", "F#4", "Bb3" -> MIDI note number (C4 = 60).
int parse_note(const std::string& s) {
    size_t i = 0;
    const int n = pitch_class(s, i);
    if (i >= s.size()) throw std::runtime_error("note without octave " + s);
    return n + 12 * (std::stoi(s.substr(i)) + 1);
}

struct Note {
    double step;  // start, in sixteenths from the loop's start
    double len;   // in sixteenths
    int midi;
    double vel;
};

// A melody as "C5:2 E5:2 r:4 | ..." (note or rest, length in sixteenths); bars are separated by
// '|' and must each hold exactly 16 steps, which catches slips in the writing.
std::vector<Note> melody(const std::string& text, double vel = 1.0) {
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
            const double len = std::stod(tok.substr(colon + 1));
            const std::string name = tok.substr(0, colon);
            if (name != "r") notes.push_back({step, len, parse_note(name), vel});
            step += len;
            in_bar += len;
        }
        if (in_bar != kStepsPerBar)
            throw std::runtime_error("bar " + std::to_string(bar_index) + " holds " + std::to_string(in_bar) + " steps: " + bar);
        ++bar_index;
    }
    return notes;
}

// A chord symbol such as "Am", "F", "Bb", "C#m", "E", "G7" -> the root's pitch class and its
// triad (or seventh) as offsets from the root.
struct Chord {
    int root;
    std::vector<int> tones;
};
Chord parse_chord(const std::string& s) {
    size_t i = 0;
    Chord c{pitch_class(s, i), {}};
    const bool minor = i < s.size() && s[i] == 'm';
    c.tones = {0, minor ? 3 : 4, 7};
    if (s.back() == '7') c.tones.push_back(10);
    c.root = (c.root + 12) % 12;
    return c;
}

std::vector<Chord> progression(const std::string& text) {
    std::vector<Chord> out;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) out.push_back(parse_chord(tok));
    return out;
}

// Drums as one character per sixteenth: 'x' a hit, 'o' a softer one, '.' nothing. Bars are
// separated by '|' and must hold 16 characters each.
std::vector<Note> drum_bar(const std::string& pattern, double at_step) {
    std::vector<Note> out;
    if (pattern.size() != kStepsPerBar) throw std::runtime_error("drum bar must be 16 steps: " + pattern);
    for (int i = 0; i < kStepsPerBar; ++i)
        if (pattern[i] != '.') out.push_back({at_step + i, 1, 0, pattern[i] == 'x' ? 1.0 : 0.55});
    return out;
}

// PolyBLEP smooths the jumps of the saw and pulse waves, so the high notes do not alias.
double blep(double t, double dt) {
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
double pulse(double ph, double dt, double duty) {
    double q = ph + 1 - duty;
    q -= std::floor(q);
    return saw(ph, dt) - saw(q, dt);
}

// The loop being rendered: two channels, written circularly.
class Mix {
public:
    Mix(int bpm, int bars) : step_samples_(kSampleRate * 60.0 / bpm / 4), length_(static_cast<size_t>(std::llround(step_samples_ * bars * kStepsPerBar))), l_(length_), r_(length_) {}

    size_t at(double step) const { return static_cast<size_t>(std::llround(step * step_samples_)); }
    double step_seconds() const { return step_samples_ / kSampleRate; }
    size_t length() const { return length_; }

    void add(size_t pos, double v, double pan) {
        const size_t i = pos % length_;
        const double a = (pan + 1) * kTau / 8;
        l_[i] += static_cast<float>(v * std::cos(a));
        r_[i] += static_cast<float>(v * std::sin(a));
    }
    std::vector<float>& left() { return l_; }
    std::vector<float>& right() { return r_; }

private:
    double step_samples_;
    size_t length_;
    std::vector<float> l_, r_;
};

struct LeadVoice {
    double gain = 0.22, pan = 0.15, duty = 0.25, detune = 0.08;  // detune in semitones
    double attack = 0.006, decay = 0.12, sustain = 0.6, release = 0.08;
    double vib_depth = 0.18, vib_rate = 5.5, vib_delay = 0.18;  // semitones
    double cutoff = 4200;
    double echo_gain = 0.3, echo_steps = 3;  // a dotted-eighth echo, bounced across the stereo field
};

void play_lead(Mix& mix, const std::vector<Note>& notes, const LeadVoice& v) {
    const double sr = kSampleRate;
    for (const Note& n : notes) {
        const double held = n.len * mix.step_seconds() * 0.92;
        const size_t count = static_cast<size_t>((held + v.release) * sr);
        const size_t start = mix.at(n.step);
        Phase ph1, ph2{0.37};
        LowPass lp;
        const double k = LowPass::coefficient(v.cutoff, sr);
        for (size_t i = 0; i < count; ++i) {
            const double t = i / sr;
            double bend = 0;
            if (t > v.vib_delay) bend = v.vib_depth * std::sin(kTau * v.vib_rate * (t - v.vib_delay)) * std::min(1.0, (t - v.vib_delay) / 0.2);
            const double f1 = midi_hz(n.midi + bend), f2 = midi_hz(n.midi + bend + v.detune);
            const double s = 0.65 * pulse(ph1.value, f1 / sr, v.duty) + 0.35 * saw(ph2.value, f2 / sr);
            ph1.advance(f1 / sr);
            ph2.advance(f2 / sr);
            const double out = lp(s, k) * adsr(t, held, v.attack, v.decay, v.sustain, v.release) * v.gain * n.vel;
            mix.add(start + i, out, v.pan);
            for (int e = 1; e <= 3; ++e) {
                const double g = v.echo_gain * std::pow(0.5, e - 1);
                mix.add(start + i + mix.at(v.echo_steps * e), out * g, e % 2 ? -0.6 : 0.6);
            }
        }
    }
}

struct BassVoice {
    double gain = 0.34, cutoff = 380, env_cutoff = 1400, decay = 0.12, release = 0.03;
};

void play_bass(Mix& mix, const std::vector<Note>& notes, const BassVoice& v) {
    const double sr = kSampleRate;
    for (const Note& n : notes) {
        const double held = n.len * mix.step_seconds() * 0.85;
        const size_t count = static_cast<size_t>((held + v.release) * sr);
        const size_t start = mix.at(n.step);
        const double f = midi_hz(n.midi);
        Phase ph, sub;
        LowPass lp1, lp2;
        for (size_t i = 0; i < count; ++i) {
            const double t = i / sr;
            const double s = 0.7 * saw(ph.value, f / sr) + 0.5 * std::sin(kTau * sub.value);
            ph.advance(f / sr);
            sub.advance(f / 2 / sr);
            const double fc = v.cutoff + v.env_cutoff * std::exp(-t / v.decay);
            const double k = LowPass::coefficient(fc, sr);
            mix.add(start + i, lp2(lp1(s, k), k) * adsr(t, held, 0.004, 0.2, 0.75, v.release) * v.gain * n.vel, 0);
        }
    }
}

// Short square plucks for arpeggios, or slow detuned saws for pads.
struct KeysVoice {
    double gain = 0.1, pan = -0.35, attack = 0.003, decay = 0.09, sustain = 0.0, release = 0.05;
    double cutoff = 2600, duty = 0.5;
    bool pad = false;
};

void play_keys(Mix& mix, const std::vector<Note>& notes, const KeysVoice& v) {
    const double sr = kSampleRate;
    for (const Note& n : notes) {
        const double held = n.len * mix.step_seconds() * 0.95;
        const size_t count = static_cast<size_t>((held + v.release) * sr);
        const size_t start = mix.at(n.step);
        const double f = midi_hz(n.midi);
        Phase ph[3] = {{0}, {0.31}, {0.67}};
        LowPass lp;
        const double k = LowPass::coefficient(v.cutoff, sr);
        for (size_t i = 0; i < count; ++i) {
            const double t = i / sr;
            double s;
            if (v.pad) {
                s = 0;
                for (int j = 0; j < 3; ++j) {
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

enum class Drum { Kick, Snare, Hat, OpenHat };

void play_drums(Mix& mix, const std::vector<Note>& hits, Drum kind, double gain) {
    const double sr = kSampleRate;
    uint32_t seed = 0x1234567u + static_cast<uint32_t>(kind) * 977;
    for (const Note& h : hits) {
        Noise noise{seed += 7919};
        const size_t start = mix.at(h.step);
        const double len = kind == Drum::Kick ? 0.42 : kind == Drum::Snare ? 0.26 : kind == Drum::Hat ? 0.07 : 0.3;
        const size_t count = static_cast<size_t>(len * sr);
        double ph = 0;
        HighPass hp, hp2;
        for (size_t i = 0; i < count; ++i) {
            const double t = i / sr;
            const double fade = std::min(1.0, (count - i) / (0.01 * sr)) * std::min(1.0, t / 0.001);
            double s = 0, pan = 0;
            switch (kind) {
                case Drum::Kick: {
                    const double f = 46 + 120 * std::exp(-t / 0.035);
                    ph += f / sr;
                    s = std::sin(kTau * ph) * std::exp(-t / 0.2);
                    break;
                }
                case Drum::Snare: {
                    const double noisy = hp(noise.next(), HighPass::coefficient(900, sr));
                    ph += 190 / sr;
                    s = 0.75 * noisy * std::exp(-t / 0.08) + 0.5 * std::sin(kTau * ph) * std::exp(-t / 0.045);
                    pan = -0.1;
                    break;
                }
                case Drum::Hat:
                case Drum::OpenHat: {
                    const double a = HighPass::coefficient(6000, sr);
                    s = hp2(hp(noise.next(), a), a) * std::exp(-t / (kind == Drum::Hat ? 0.022 : 0.11));
                    pan = 0.3;
                    break;
                }
            }
            mix.add(start + i, s * fade * gain * h.vel, pan);
        }
    }
}

// Bass notes from a chord per bar: `shape` gives each eighth's offset from the root (in
// semitones; 99 rests), the root sitting in the octave from `low`.
std::vector<Note> bass_line(const std::vector<Chord>& chords, const std::vector<int>& shape, int low, double len = 1.6) {
    std::vector<Note> out;
    const double per = static_cast<double>(kStepsPerBar) / shape.size();
    for (size_t b = 0; b < chords.size(); ++b) {
        const int root = low + ((chords[b].root - low % 12) + 12) % 12;
        for (size_t i = 0; i < shape.size(); ++i)
            if (shape[i] != 99) out.push_back({b * 16.0 + i * per, len * per / 2, root + shape[i], i % 2 ? 0.8 : 1.0});
    }
    return out;
}

// Arpeggio through each bar's chord tones in sixteenths, in the octave from `low`.
std::vector<Note> arpeggio(const std::vector<Chord>& chords, const std::vector<int>& order, int low, double len = 1) {
    std::vector<Note> out;
    for (size_t b = 0; b < chords.size(); ++b) {
        const int root = low + ((chords[b].root - low % 12) + 12) % 12;
        std::vector<int> tones = chords[b].tones;
        tones.push_back(12);
        for (int i = 0; i < kStepsPerBar; ++i) {
            const int idx = order[i % order.size()];
            if (idx < 0) continue;
            out.push_back({b * 16.0 + i, len, root + tones[idx % tones.size()], i % 4 == 0 ? 1.0 : 0.7});
        }
    }
    return out;
}

// Held chords, one per bar, in the octave from `low`.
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

// Brings the loop to a common loudness, so the three tracks sit at the same level, keeping the
// peaks under full scale with a gentle soft knee.
Track master(const std::string& name, Mix& mix) {
    constexpr double kTargetRms = 0.125, kKnee = 0.7, kCeiling = 0.92;
    auto& l = mix.left();
    auto& r = mix.right();
    double sum = 0;
    for (size_t i = 0; i < l.size(); ++i) sum += double(l[i]) * l[i] + double(r[i]) * r[i];
    const double rms = std::sqrt(sum / (2.0 * l.size()));
    const double g = rms > 0 ? kTargetRms / rms : 1;
    auto shape = [&](float& v) {
        double x = v * g;
        const double a = std::abs(x);
        if (a > kKnee) x = std::copysign(kKnee + (kCeiling - kKnee) * std::tanh((a - kKnee) / (kCeiling - kKnee)), x);
        v = static_cast<float>(x);
    };
    for (auto& v : l) shape(v);
    for (auto& v : r) shape(v);
    return Track{name, std::move(l), std::move(r)};
}

}  // namespace

// Title: inviting and upbeat, C major at 120 beats a minute, 16 bars (32 s).
Track make_turnon() {
    Mix mix(120, 16);
    const auto chords = progression("C G Am F  C G F G  Am F C G  F G C G");
    play_lead(mix, melody(
        "E5:2 G5:2 C6:4 B5:2 G5:2 E5:4 | D5:2 G5:2 B5:4 A5:2 G5:2 D5:4 |"
        "C5:2 E5:2 A5:4 G5:2 E5:2 C5:2 E5:2 | F5:4 A5:2 G5:2 F5:2 E5:2 C5:4 |"
        "E5:2 G5:2 C6:4 D6:2 C6:2 G5:4 | B5:2 A5:2 G5:2 D5:2 G5:4 r:4 |"
        "A5:2 C6:2 A5:2 F5:2 G5:2 A5:2 C6:4 | B5:4 D6:4 G5:6 r:2 |"
        "A5:3 C6:3 E6:2 D6:2 C6:2 A5:4 | F5:3 A5:3 C6:2 A5:2 G5:2 F5:4 |"
        "G5:2 E5:2 G5:2 C6:2 E6:4 D6:2 C6:2 | D6:3 B5:3 G5:2 A5:2 B5:2 D6:4 |"
        "C6:4 A5:2 C6:2 F6:4 E6:2 D6:2 | D6:4 B5:2 D6:2 G6:4 F6:2 D6:2 |"
        "E6:6 D6:2 C6:4 G5:4 | B5:2 C6:2 D6:2 B5:2 G5:4 r:4"),
              LeadVoice{});
    play_bass(mix, bass_line(chords, {0, 12, 0, 12, 7, 12, 0, 12}, 36), BassVoice{});
    play_keys(mix, arpeggio(chords, {0, 1, 2, 3, 2, 1}, 60), KeysVoice{});
    const std::string kick = "x...x...x...x...", snare = "....x.......x...", hats = "x.o.x.o.x.o.x.oo";
    play_drums(mix, drums(repeat(kick, 16)), Drum::Kick, 0.9);
    play_drums(mix, drums(concat({repeat(snare, 7), {"....x.......x.xx"}, repeat(snare, 7), {"....x...x.x.xxxx"}})), Drum::Snare, 0.5);
    play_drums(mix, drums(repeat(hats, 16)), Drum::Hat, 0.22);
    play_drums(mix, drums(repeat("..............x.", 16)), Drum::OpenHat, 0.14);
    return master(Content::kTitleMusic, mix);
}

// Play: driving, A minor at 140 beats a minute, 24 bars (about 41 s) in three sections.
Track make_tunein() {
    Mix mix(140, 24);
    const auto chords = progression("Am F C G Am F G E  F G Am Am F G C E  Dm Am F C Dm Am E E");
    play_lead(mix, melody(
        "A4:2 C5:2 E5:2 A5:2 G5:3 E5:3 D5:2 | C5:2 F5:2 A5:2 C6:2 A5:3 F5:3 E5:2 |"
        "E5:2 G5:2 C6:2 E6:2 D6:3 C6:3 G5:2 | D5:2 G5:2 B5:2 D6:2 C6:2 B5:2 G5:4 |"
        "A5:4 E5:2 A5:2 B5:4 C6:4 | C6:3 A5:3 F5:2 A5:4 C6:4 |"
        "D6:3 B5:3 G5:2 B5:4 D6:4 | E6:4 D6:2 B5:2 G#5:4 E5:4 |"
        "r:2 A5:2 C6:2 F6:2 E6:2 C6:2 A5:4 | r:2 B5:2 D6:2 G6:2 F6:2 D6:2 B5:4 |"
        "C6:2 E6:2 A6:4 G6:2 E6:2 C6:4 | B5:2 C6:2 B5:2 A5:2 E5:8 |"
        "A5:2 C6:2 F6:4 E6:2 F6:2 E6:2 C6:2 | B5:2 D6:2 G6:4 F6:2 G6:2 F6:2 D6:2 |"
        "E6:4 G6:4 E6:2 D6:2 C6:4 | B5:4 G#5:4 E5:4 B4:4 |"
        "D5:6 F5:2 A5:8 | E5:6 A5:2 C6:8 | F5:6 A5:2 C6:4 D6:4 | E6:8 G5:4 C6:4 |"
        "D6:4 F6:4 E6:2 D6:2 A5:4 | C6:4 E6:4 D6:2 C6:2 A5:4 |"
        "B5:4 G#5:2 B5:2 E6:4 D6:2 B5:2 | G#5:4 B5:4 E6:4 r:4"),
              LeadVoice{.gain = 0.2, .duty = 0.3, .cutoff = 4800});
    BassVoice bass;
    bass.gain = 0.36;
    bass.env_cutoff = 1800;
    play_bass(mix, bass_line(chords, {0, 0, 12, 0, 0, 12, 0, 7}, 33), bass);
    KeysVoice arp;
    arp.gain = 0.085;
    arp.duty = 0.25;
    // the arpeggio sits out the first section, then drives the other two
    std::vector<Chord> later(chords.begin() + 8, chords.end());
    auto arp_notes = arpeggio(later, {0, 1, 2, 3, 2, 1, 0, 2}, 57);
    for (auto& n : arp_notes) n.step += 8 * 16;
    play_keys(mix, arp_notes, arp);

    const std::string kick = "x...x...x...x...", snare = "....x.......x...";
    const std::string hats16 = "xoxoxoxoxoxoxoxo", hats8 = "x.x.x.x.x.x.x.x.";
    play_drums(mix, drums(concat({repeat(kick, 7), {"x...x...x...x.x."}, repeat(kick, 7), {"x...x...x...x.x."},
                                  repeat(kick, 7), {"x...x...x.x.x.x."}})),
               Drum::Kick, 0.95);
    play_drums(mix, drums(concat({repeat(snare, 7), {"....x.......xoxx"}, repeat(snare, 7), {"....x.....x.xoxx"},
                                  repeat(snare, 7), {"....x...x.xoxxxx"}})),
               Drum::Snare, 0.5);
    play_drums(mix, drums(concat({repeat(hats8, 8), repeat(hats16, 16)})), Drum::Hat, 0.2);
    play_drums(mix, drums(concat({repeat("................", 8), repeat("..x...x...x...x.", 8), repeat("................", 8)})),
               Drum::OpenHat, 0.12);
    return master(Content::kArenaMusic, mix);
}

// After the last life: slow and falling, D minor at 80 beats a minute over a descending bass,
// 12 bars (36 s).
Track make_dropout() {
    Mix mix(80, 12);
    const auto chords = progression("Dm C Bb A  Dm C Bb A  Gm Dm Bb A");
    play_lead(mix, melody(
        "A5:6 G5:2 F5:4 E5:4 | G5:6 F5:2 E5:4 D5:4 | F5:6 E5:2 D5:4 C5:4 | E5:8 C#5:4 A4:4 |"
        "D6:4 C6:2 A5:2 F5:4 D5:4 | C6:4 Bb5:2 G5:2 E5:4 C5:4 | Bb5:4 A5:2 F5:2 D5:4 Bb4:4 |"
        "A5:6 G5:2 E5:4 C#5:4 | Bb5:6 A5:2 G5:4 D5:4 | A5:6 G5:2 F5:4 D5:4 | G5:4 F5:4 D5:4 Bb4:4 |"
        "A4:12 r:4"),
              LeadVoice{.gain = 0.24, .pan = 0.1, .duty = 0.5, .detune = 0.12, .attack = 0.03, .decay = 0.4,
                        .sustain = 0.7, .release = 0.35, .vib_depth = 0.25, .vib_rate = 4.5, .vib_delay = 0.3,
                        .cutoff = 1800, .echo_gain = 0.35, .echo_steps = 6});
    BassVoice bass;
    bass.gain = 0.4;
    bass.cutoff = 260;
    bass.env_cutoff = 600;
    bass.decay = 0.3;
    bass.release = 0.2;
    play_bass(mix, bass_line(chords, {0, 99, 99, 99, 0, 99, -5, 99}, 38, 3.6), bass);
    KeysVoice pad;
    pad.pad = true;
    pad.gain = 0.07;
    pad.pan = -0.2;
    pad.attack = 0.5;
    pad.decay = 1.0;
    pad.sustain = 0.8;
    pad.release = 0.6;
    pad.cutoff = 1100;
    play_keys(mix, pads(chords, 57), pad);
    play_drums(mix, drums(repeat("x.........x.....", 12)), Drum::Kick, 0.8);
    play_drums(mix, drums(concat({repeat("........x.......", 11), {"........x.....oo"}})), Drum::Snare, 0.32);
    play_drums(mix, drums(repeat("..o...o...o...o.", 12)), Drum::Hat, 0.16);
    return master(Content::kGameOverMusic, mix);
}

}  // namespace Gen
