// The three music tracks, the scores written on the step sequencer: a lead melody, a bass line,
// chords or arpeggios and drums for each.

#include "content.h"
#include "generator.h"
#include "sequencer.h"

#include <string>
#include <vector>

namespace Gen {

// Title: inviting and upbeat, C major at 120 beats a minute, 16 bars (32 s).
Track make_turnon() {
    // Nothing checks the parts against these 16 bars. A note past the end wraps round and sounds
    // over the opening, so the chords, the melody and the drum lists must each add up to 16 bars.
    Mix mix(120, 16);
    const auto chords = progression("C G Am F  C G F G  Am F C G  F G C G");
    // Adjacent literals join into one string, so each row except the last ends in '|'. Without it
    // two bars would merge and melody() would throw on the step count.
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
    // Eight entries give one note per eighth. Over C the root is 36, so the bar plays 36, 48, 36,
    // 48, 43, 48, 36, 48.
    play_bass(mix, bass_line(chords, {0, 12, 0, 12, 7, 12, 0, 12}, 36), BassVoice{});
    // Six entries do not divide 16: the order runs twice, then gets four steps into a third pass
    // before the next bar restarts it. Over C it plays 60, 64, 67, 72, 67, 64.
    play_keys(mix, arpeggio(chords, {0, 1, 2, 3, 2, 1}, 60), KeysVoice{});
    const std::string kick = "x...x...x...x...", snare = "....x.......x...", hats = "x.o.x.o.x.o.x.oo";
    play_drums(mix, drums(repeat(kick, 16)), Drum::Kick, 0.9);
    // 7 + 1 + 7 + 1 bars, so the busier fill bars fall on bars 8 and 16.
    play_drums(mix, drums(concat({repeat(snare, 7), {"....x.......x.xx"}, repeat(snare, 7), {"....x...x.x.xxxx"}})), Drum::Snare, 0.5);
    play_drums(mix, drums(repeat(hats, 16)), Drum::Hat, 0.22);
    play_drums(mix, drums(repeat("..............x.", 16)), Drum::OpenHat, 0.14);
    // This has to come last, since master() moves the channels out of the mix.
    return master(Content::kTitleMusic, mix);
}

// Play: driving, A minor at 140 beats a minute, 24 bars (about 41 s) in three sections.
Track make_tunein() {
    Mix mix(140, 24);
    // Three groups of eight chords, one per section; the slice for the arpeggio below depends on
    // that grouping.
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
    // Fields not set here keep their defaults, so the filter starts each note at 380 + 1800 = 2180
    // Hz and falls toward 380.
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
    // arpeggio() counts bars from its own first chord, so its notes start at step 0. Moving them
    // by 128 steps puts them back under the chords of bar 9 onward.
    for (auto& n : arp_notes) n.step += 8 * 16;
    play_keys(mix, arp_notes, arp);

    const std::string kick = "x...x...x...x...", snare = "....x.......x...";
    const std::string hats16 = "xoxoxoxoxoxoxoxo", hats8 = "x.x.x.x.x.x.x.x.";
    play_drums(mix, drums(concat({repeat(kick, 7), {"x...x...x...x.x."}, repeat(kick, 7), {"x...x...x...x.x."},
                                  repeat(kick, 7), {"x...x...x.x.x.x."}})),
               Drum::Kick, 0.95);
    // The fills at the ends of the sections grow from 5 to 6 to 8 hits.
    play_drums(mix, drums(concat({repeat(snare, 7), {"....x.......xoxx"}, repeat(snare, 7), {"....x.....x.xoxx"},
                                  repeat(snare, 7), {"....x...x.xoxxxx"}})),
               Drum::Snare, 0.5);
    play_drums(mix, drums(concat({repeat(hats8, 8), repeat(hats16, 16)})), Drum::Hat, 0.2);
    // Silent bars have to be written out, because drums() places a bar by its index in the list.
    // The first eight hold the open hat back until the second section.
    play_drums(mix, drums(concat({repeat("................", 8), repeat("..x...x...x...x.", 8), repeat("................", 8)})),
               Drum::OpenHat, 0.12);
    return master(Content::kArenaMusic, mix);
}

// After the last life: slow and falling, D minor at 80 beats a minute over a descending bass,
// 12 bars (36 s).
Track make_dropout() {
    Mix mix(80, 12);
    const auto chords = progression("Dm C Bb A  Dm C Bb A  Gm Dm Bb A");
    // Designated initialisers must follow the order in which LeadVoice declares its fields. The
    // last note ends at step 188 of 192 and its third echo trails by 18 steps, so the tail wraps
    // into the first bar.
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
    // Notes fall on steps 0, 8 and 12, the last a fourth below the root. A length of 3.6 steps,
    // gated by 0.85, holds each for about 0.57 s.
    play_bass(mix, bass_line(chords, {0, kRest, kRest, kRest, 0, kRest, -5, kRest}, 38, 3.6), bass);
    KeysVoice pad;
    pad.pad = true;
    pad.gain = 0.07;
    pad.pan = -0.2;
    // A chord is held for 0.95 of its 3 s bar, 2.85 s, and the 0.6 s release then overlaps the
    // slow attack of the next chord by 0.45 s.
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
