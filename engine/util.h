#pragma once
// Small helpers shared by the whole game: the hash that lets enumerations key the standard
// unordered containers, the seed taken from the operating system's random source, and the few
// numeric rules that must be written exactly once (the single-precision uniform draw, the
// uniform integer draw, rounding halves away from zero, a picture's blend between two updates).

#include <cstddef>
#include <cstdint>
#include <random>

namespace Util {

// Hashes an enumeration as its plain integer value.
template <class T>
struct CastHash {
    std::size_t operator()(T value) const noexcept { return static_cast<std::size_t>(value); }
};

// Four bytes from the system random source, as one number in native byte order.
uint32_t random_seed();

// Fills buffer with length bytes from the system random source; length on success, 0 on any failure.
std::size_t sysrandom(void* buffer, std::size_t length);

// Opens the system random source and stores its handle in context; true on success.
bool acquire_context(uint64_t* context);

// The three steps on the random source, so the failure paths can be exercised without breaking
// the machine's own source.
struct RandomSource {
    bool (*open)(uint64_t* context);
    bool (*generate)(uint64_t context, void* buffer, std::size_t length);
    bool (*close)(uint64_t context);
};
const RandomSource& system_random_source();
std::size_t sysrandom(const RandomSource& source, void* buffer, std::size_t length);
uint32_t random_seed(const RandomSource& source);

// One 32-bit output as a single-precision value in [0, 1): x * 2^-32, and the largest float
// below 1 when that rounds up to 1 (every x from 0xFFFFFF80 on).
float unit_from_bits(uint32_t x);

// unit_from_bits of one output of rng.
float unit_draw(std::mt19937& rng);

// a + (b - a) * u with u from unit_draw, in single precision.
float uniform(std::mt19937& rng, float a, float b);

// A uniform integer in [a, b], both ends included: multiply-and-shift with rejection of the
// biased low part, so every output of rng is used the same way on every platform. Any engine
// whose call yields 32-bit outputs will do, which lets the rule be checked on chosen outputs.
template <class Engine>
int32_t uniform_int(Engine& rng, int32_t a, int32_t b) {
    const uint64_t n = static_cast<uint64_t>(static_cast<int64_t>(b) - a + 1);
    const uint64_t threshold = ((uint64_t{1} << 32) - n) % n;
    uint64_t m = static_cast<uint64_t>(static_cast<uint32_t>(rng())) * n;
    while ((m & 0xFFFFFFFFu) < threshold) m = static_cast<uint64_t>(static_cast<uint32_t>(rng())) * n;
    return static_cast<int32_t>(a + static_cast<int64_t>(m >> 32));
}

// A screen's millisecond counter advanced by one frame, held at the largest int32 instead of
// overflowing: a screen left alone for 24.8 days keeps its picture rather than wrapping negative.
int32_t add_ms(int32_t counter, unsigned int elapsed);

// sin, cos and atan2 of floats for the game's rules, taken in double precision and rounded once
// to float. The float functions of the desktop's C library and of the browser build's round
// differently in about one call in a hundred, which set the two builds' games apart within
// seconds; the double ones agree to well below a float's last bit.
float sin(float a);
float cos(float a);
float atan2(float y, float x);

// Rounds halves away from zero and converts to a pixel coordinate.
int32_t round_half_away(float value);

// A value that moves from `from` to `to` as progress goes from 0 to 1, held at the ends and
// rounded halves away from zero between: animation cells, fades, slides.
int32_t ramp(float progress, int32_t from, int32_t to);

// The value alpha of the way from `from` to `to`, for a picture drawn between two updates: at 1
// it is `to` itself, bit for bit.
float blend(float from, float to, float alpha);

}  // namespace Util
