#pragma once
// The small step sequencer that the music is composed on: a track is a loop of bars of sixteen
// steps, its parts written as text (melodies, chord progressions, drum patterns) and played by
// four voices, a lead, a bass, keys and drums, into a two-channel loop that master() brings to
// the common level.

#include "generator.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace Gen {

inline constexpr int kStepsPerBar = 16;  // sixteenth notes

// In a bass shape: no note on that eighth. Far from any offset a shape uses.
inline constexpr int kRest = 99;

struct Note {
    double step;  // start, in sixteenths from the loop's start
    double len;   // in sixteenths
    int midi;
    double vel;
};

// A chord: the root's pitch class and its tones as offsets from the root.
struct Chord {
    int root;
    std::vector<int> tones;
};

// A melody as "C5:2 E5:2 r:4 | ..." (note or rest, length in sixteenths); bars are separated by
// '|' and must each hold exactly 16 steps, which catches slips in the writing.
std::vector<Note> melody(const std::string& text, double vel = 1.0);

// Chord symbols such as "Am F C G7", one a bar: triads, minor with 'm', a seventh with '7'.
std::vector<Chord> progression(const std::string& text);

// Bass notes from a chord per bar: `shape` gives each eighth's offset from the root in semitones,
// or kRest; the root sits in the octave from `low`.
std::vector<Note> bass_line(const std::vector<Chord>& chords, const std::vector<int>& shape, int low, double len = 1.6);

// Arpeggio through each bar's chord tones in sixteenths, in the octave from `low`; `order` picks
// the tone of each step (the octave above the root after the chord's own), negative for none.
std::vector<Note> arpeggio(const std::vector<Chord>& chords, const std::vector<int>& order, int low, double len = 1);

// Held chords, one per bar, in the octave from `low`.
std::vector<Note> pads(const std::vector<Chord>& chords, int low);

// Drum hits from one pattern per bar, one character per sixteenth: 'x' a hit, 'o' a softer one,
// '.' nothing.
std::vector<Note> drums(const std::vector<std::string>& bars);
std::vector<std::string> repeat(const std::string& bar, int n);
std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts);

// The loop being rendered: two channels, written circularly.
class Mix {
public:
    Mix(int bpm, int bars) : step_samples_(kSampleRate * 60.0 / bpm / 4), length_(static_cast<size_t>(std::llround(step_samples_ * bars * kStepsPerBar))), l_(length_), r_(length_) {}

    size_t at(double step) const { return static_cast<size_t>(std::llround(step * step_samples_)); }
    double step_seconds() const { return step_samples_ / kSampleRate; }
    size_t length() const { return length_; }

    void add(size_t pos, double v, double pan);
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

struct BassVoice {
    double gain = 0.34, cutoff = 380, env_cutoff = 1400, decay = 0.12, release = 0.03;
};

// Short square plucks for arpeggios, or slow detuned saws for pads.
struct KeysVoice {
    double gain = 0.1, pan = -0.35, attack = 0.003, decay = 0.09, sustain = 0.0, release = 0.05;
    double cutoff = 2600, duty = 0.5;
    bool pad = false;
};

enum class Drum { Kick, Snare, Hat, OpenHat };

void play_lead(Mix& mix, const std::vector<Note>& notes, const LeadVoice& v);
void play_bass(Mix& mix, const std::vector<Note>& notes, const BassVoice& v);
void play_keys(Mix& mix, const std::vector<Note>& notes, const KeysVoice& v);
void play_drums(Mix& mix, const std::vector<Note>& hits, Drum kind, double gain);

// Brings the loop to a common loudness, so the three tracks sit at the same level, keeping the
// peaks under full scale with a gentle soft knee.
Track master(const std::string& name, Mix& mix);

}  // namespace Gen
