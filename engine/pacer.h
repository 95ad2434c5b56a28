#pragma once
// Splits the display's steps into the game's updates, so every display plays the game its
// numbers were set for: 60 updates a second of 17, 17 and 16 ms. A display that shows 60 frames a
// second gets one update per step with the step's own milliseconds, as it always has, a step
// late by a refresh included. Any other display, and any step longer than a late refresh, is
// played on a tick clock: the game's time is owed step by step and paid in ticks of the 60 Hz
// pattern, none, one or several per step. Which display it is follows from the middle value of
// the last 30 steps, which a late frame now and then does not move. On the tick clock a picture
// falls between ticks: alpha tells how far into the next one it is, so each picture can show the
// game at its own moment.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class Pacer {
public:
    static constexpr std::size_t kWindow = 30;       // steps looked back on
    static constexpr uint32_t kSixtyHzLowMs = 16;    // the middle step of a 60 Hz display, at least
    static constexpr uint32_t kSixtyHzHighMs = 17;   // and at most
    static constexpr uint32_t kLateStepMs = 34;      // one refresh missed at 60 Hz: still one update
    static constexpr uint32_t kTickMs = 17;          // every tick but every third
    static constexpr uint32_t kThirdTickMs = 16;     // every third tick: three make 50 ms

    // The lengths in milliseconds of the updates a step of ms counted milliseconds is played as,
    // in order; empty when it owes less than a tick. Valid until the next call.
    const std::vector<uint32_t>& step(uint32_t ms);
    // Whether the last steps were a 60 Hz display's: the middle one of them 16 or 17 ms.
    bool sixty_hertz() const;
    // The milliseconds owed toward the next tick.
    uint32_t owed() const { return owed_ms; }
    // How far the last step left the game into its next update, in [0, 1): the owed time over the
    // next tick's length. Exactly 1 after a 60 Hz display's step, whose picture is its update's.
    float alpha() const { return step_alpha; }
    // A new screen starts with nothing owed; the display is the same.
    void forget_owed() { owed_ms = 0; }

    // The length of the tick numbered n, counting from 0.
    static uint32_t tick_ms(uint64_t n) { return n % 3 == 2 ? kThirdTickMs : kTickMs; }

private:
    std::array<uint32_t, kWindow> recent{};
    std::size_t recorded = 0;  // how many of recent hold a step, up to kWindow
    std::size_t next = 0;      // where the next step goes
    uint32_t owed_ms = 0;
    uint64_t ticks = 0;        // ticks played since the start
    float step_alpha = 1.0f;
    std::vector<uint32_t> updates;
};
