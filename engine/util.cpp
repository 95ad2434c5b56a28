#include "util.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform.h"

namespace Util {

namespace {

// The operating system's source, behind the platform seam.
const RandomSource kSystemSource{Platform::open_random_source, Platform::read_random_source,
                                 Platform::close_random_source};

// Opens the source, fills the buffer and closes it, stopping at the first step that fails and
// printing its message. Returns whether the bytes were generated; closed tells whether the
// source was then released cleanly.
bool generate_bytes(const RandomSource& source, void* buffer, std::size_t length, bool& closed) {
    closed = false;
    uint64_t context = 0;
    if (!source.open(&context)) {
        std::fputs("Unable to initialize windows crypto library\n", stderr);
        return false;
    }
    if (!source.generate(context, buffer, length)) {
        std::fputs("Unable to generate random bytes\n", stderr);
        // Still let go of the descriptor, but only the first failure is reported.
        source.close(context);
        return false;
    }
    closed = source.close(context);
    if (!closed) std::fputs("Unable to release windows crypto library\n", stderr);
    return true;
}

}  // namespace

const RandomSource& system_random_source() { return kSystemSource; }

bool acquire_context(uint64_t* context) { return Platform::open_random_source(context); }

std::size_t sysrandom(const RandomSource& source, void* buffer, std::size_t length) {
    bool closed = false;
    bool generated = generate_bytes(source, buffer, length, closed);
    return generated && closed ? length : 0;
}

std::size_t sysrandom(void* buffer, std::size_t length) { return sysrandom(kSystemSource, buffer, length); }

uint32_t random_seed(const RandomSource& source) {
    uint32_t seed = 0;
    bool closed = false;
    if (!generate_bytes(source, &seed, sizeof seed, closed)) {
        // No random source: the clock still gives every run its own stars and enemies.
        seed = static_cast<uint32_t>(std::time(nullptr)) ^ static_cast<uint32_t>(std::clock());
    }
    return seed;
}

uint32_t random_seed() { return random_seed(kSystemSource); }

float unit_from_bits(uint32_t x) {
    constexpr float kTwoToMinus32 = 2.3283064365386963e-10f;
    constexpr float kBelowOne = 0.99999994f;
    const float u = static_cast<float>(x) * kTwoToMinus32;
    return u >= 1.0f ? kBelowOne : u;
}

float unit_draw(std::mt19937& rng) { return unit_from_bits(static_cast<uint32_t>(rng())); }

float uniform(std::mt19937& rng, float a, float b) { return a + (b - a) * unit_draw(rng); }

int32_t add_ms(int32_t counter, unsigned int elapsed) {
    const int64_t sum = int64_t{counter} + int64_t{elapsed};
    return sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
}

int32_t round_half_away(float value) {
    // Written out, since the C libraries disagree: mingw-w64's lroundf and roundf give 1 for
    // 0.49999997f, and GCC turns round of a widened float back into roundf. Truncation toward
    // zero, then the remainder, which is exact for every float (from 2^23 on floats are whole).
    int32_t whole = static_cast<int32_t>(value);
    const float rest = value - static_cast<float>(whole);
    if (rest >= 0.5f) ++whole;
    if (rest <= -0.5f) --whole;
    return whole;
}

int32_t ramp(float progress, int32_t from, int32_t to) {
    if (progress <= 0.0f) return from;
    if (progress >= 1.0f) return to;
    return from + round_half_away(static_cast<float>(to - from) * progress);
}

float blend(float from, float to, float alpha) {
    // At 1 the sum can miss `to` by its last bit, enough to move a rounded pixel of a 60 Hz picture.
    if (alpha >= 1.0f) return to;
    return from + (to - from) * alpha;
}

}  // namespace Util

float Util::sin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
float Util::cos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float Util::atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
