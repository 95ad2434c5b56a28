// The shared numeric rules (uniform draws, integer draws, rounding), the enumeration hash and the
// seed from the operating system's random source, including each way that source can fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include "harness.h"
#include "input.h"
#include "util.h"

namespace {

TEST(CastHash, HashesAButtonAsItsNumber) {
    const Util::CastHash<Input::Button> hash;
    EXPECT_EQ(hash(Input::Button::Fullscreen), 17u);
    EXPECT_EQ(hash(Input::Button::None), 0u);
    EXPECT_EQ(hash(Input::Button::R), 12u);
}

TEST(UnitDraw, ConvertsOneOutputInSinglePrecision) {
    constexpr float kBelowOne = 0.99999994f;
    ASSERT_EQ(kBelowOne, std::nextafter(1.0f, 0.0f));
    // The top 128 outputs round up to 2^32 when converted, which would make u exactly 1.
    ASSERT_EQ(static_cast<float>(0xFFFFFF80u) * 0x1p-32f, 1.0f);

    struct Case {
        uint32_t x;
        float u;
    };
    const Case cases[] = {
        {0u, 0.0f},
        {1u, 0x1p-32f},
        {0x80000000u, 0.5f},
        {3499211612u, 0x1.a12376p-1f},  // 0.81472367: x / 2^32 rounded to the nearest float
        {0xFFFFFF00u, kBelowOne},       // exactly 1 - 2^-24, no replacement needed
        {0xFFFFFF7Fu, kBelowOne},       // rounds down to 0xFFFFFF00
        {0xFFFFFF80u, kBelowOne},       // the first output that rounds to 1
        {0xFFFFFFFFu, kBelowOne},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const float u = Util::unit_from_bits(c.x);
        EXPECT_EQ(u, c.u);
        EXPECT_LT(u, 1.0f);
    }
}

// The first output of std::mt19937(1) at or above 0xFFFFFF80 comes after this many others.
constexpr unsigned long long kRoundsToOneAt = 18743123;

TEST(UnitDraw, TakesExactlyOneWholeOutputOfTheEngine) {
    std::mt19937 rng(5489);
    EXPECT_EQ(Util::unit_draw(rng), 0x1.a12376p-1f);  // 3499211612, the engine's first output
    std::mt19937 reference(5489);
    reference.discard(1);
    EXPECT_EQ(rng(), reference()) << "one draw uses one output";

    std::mt19937 edge(1);
    edge.discard(kRoundsToOneAt);
    std::mt19937 peek = edge;
    ASSERT_EQ(peek(), 0xFFFFFF8Eu);
    EXPECT_EQ(Util::unit_draw(edge), 0.99999994f);
}

TEST(Uniform, StaysInsideTheHalfOpenRange) {
    // At the output that rounds to 1, a direction in [0, 2pi) is the largest value short of 2pi.
    std::mt19937 edge(1);
    edge.discard(kRoundsToOneAt);
    const float two_pi = 6.2831855f;
    const float top = Util::uniform(edge, 0.0f, two_pi);
    EXPECT_EQ(top, 6.283185f);
    EXPECT_LT(top, two_pi);

    std::mt19937 first(5489);
    EXPECT_EQ(Util::uniform(first, 1.0f, 2.5f), 1.0f + 1.5f * 0x1.a12376p-1f);

    struct Range {
        float a, b;
    };
    std::mt19937 rng(7);
    for (const Range r : {Range{0.0f, 1.0f}, Range{-3.0f, -1.0f}, Range{250.0f, 300.0f}, Range{0.1f, 0.3f}}) {
        float low = r.b, high = r.a;
        for (int i = 0; i < 20000; ++i) {
            const float v = Util::uniform(rng, r.a, r.b);
            ASSERT_GE(v, r.a);
            ASSERT_LT(v, r.b);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // The draws fill the range rather than a corner of it.
        EXPECT_LT(low, r.a + (r.b - r.a) * 0.01f);
        EXPECT_GT(high, r.b - (r.b - r.a) * 0.01f);
    }
}

// Hands out chosen outputs, so each branch of the integer draw's rejection rule can be reached.
struct ScriptedEngine {
    std::vector<uint32_t> outputs;
    std::size_t taken = 0;
    uint32_t operator()() { return outputs.at(taken++); }
};

TEST(UniformInt, RejectsOnlyTheBiasedLowProducts) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* why;
        int32_t a, b;
        std::vector<uint32_t> outputs;
        int32_t expected;
        std::size_t taken;
    };
    // n = b - a + 1; an output x is refused while the low half of x * n is below (2^32 - n) mod n.
    const Case cases[] = {
        // n = 3: the bound is 1, so only x = 0 (low half 0) is refused.
        {"n=3, x=0 refused", 0, 2, {0u, 0x80000000u}, 1, 2},  // 3 * 2^31 = 1.5 * 2^32
        {"n=3, low half equal to the bound is kept", 0, 2, {0xAAAAAAABu}, 2, 1},  // 3x = 2 * 2^32 + 1
        {"n=3, top output", 0, 2, {0xFFFFFFFFu}, 2, 1},
        {"n=3, offset range", 10, 12, {1u}, 10, 1},
        // n = 6: the bound is 2^32 mod 6 = 4.
        {"n=6, low half 2 refused", 1, 6, {715827883u, 0x80000001u}, 4, 2},  // then 6x = 3 * 2^32 + 6
        {"n=6, low half 4 kept", 1, 6, {1431655766u}, 3, 1},                 // 6x = 2 * 2^32 + 4
        // n = 2^31 + 1: the bound is 2^31 - 1, so about half of all outputs are refused.
        {"n=2^31+1, several refused", kMin, 0, {0u, 2u, 0x7FFFFFFEu, 0xFFFFFFFFu}, 0, 4},
        {"n=2^31+1, first kept", kMin, 0, {1u}, kMin, 1},
        // n = 1: nothing is ever refused.
        {"n=1", 7, 7, {0u}, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ScriptedEngine engine{c.outputs};
        EXPECT_EQ(Util::uniform_int(engine, c.a, c.b), c.expected);
        EXPECT_EQ(engine.taken, c.taken);
    }
}

TEST(UniformInt, WorksOnTheGameEngine) {
    // The first output of the default-seeded engine is 3499211612.
    std::mt19937 rng(5489);
    EXPECT_EQ(Util::uniform_int(rng, 0, 2), 2);     // 3x >> 32 = 2
    std::mt19937 again(5489);
    EXPECT_EQ(Util::uniform_int(again, -5, 5), 3);  // 11x >> 32 = 8
    std::mt19937 reference(5489);
    reference.discard(1);
    EXPECT_EQ(again(), reference()) << "an accepted output is the only one taken";
}

TEST(RoundHalfAway, RoundsHalvesAwayFromZero) {
    struct Case {
        float value;
        int32_t expected;
    };
    const Case cases[] = {
        {2.5f, 3},         {-2.5f, -3},       {0.5f, 1},         {-0.5f, -1},     {1.5f, 2},
        {0.49999997f, 0},  {-0.49999997f, 0}, {1.4999999f, 1},   {2.4999998f, 2}, {0.0f, 0},
        {-0.0f, 0},        {3.0f, 3},         {-7.5f, -8},       {639.5f, 640},   {-1000000.5f, -1000001},
        // The last floats with a fraction, and the first that are whole: 2^23 on.
        {4194303.5f, 4194304}, {-4194303.5f, -4194304}, {8388607.5f, 8388608}, {8388609.0f, 8388609},
        {-16777216.0f, -16777216}, {0.50000006f, 1}, {-0.50000006f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Util::round_half_away(c.value), c.expected);
    }
}

TEST(Blend, GoesFromTheOneValueToTheOtherAndIsTheNewOneItselfAtOne) {
    EXPECT_EQ(Util::blend(10.0f, 20.0f, 0.0f), 10.0f);
    EXPECT_EQ(Util::blend(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_EQ(Util::blend(-3.0f, 5.0f, 0.5f), 1.0f);
    // The arithmetic alone misses the new value at 1 when the values are far apart in size, and
    // by a last bit for many a body's position; a 60 Hz picture must show the update's own.
    const float big = 1.0e8f, one = 1.0f;
    ASSERT_NE(big + (one - big) * 1.0f, one);
    EXPECT_EQ(Util::blend(big, one, 1.0f), one);
    std::mt19937 rng(7);
    int missed_by_arithmetic = 0;
    for (int i = 0; i < 10000; ++i) {
        const float from = Util::uniform(rng, -400.0f, 400.0f);
        const float to = Util::uniform(rng, -400.0f, 400.0f);
        if (from + (to - from) * 1.0f != to) ++missed_by_arithmetic;
        const float drawn = Util::blend(from, to, 1.0f);
        ASSERT_EQ(std::memcmp(&drawn, &to, sizeof to), 0) << from << " to " << to;
    }
    EXPECT_GT(missed_by_arithmetic, 0) << "the case the rule is for";
}

// What an unreleased random source would leave behind: the process's open handles on Windows,
// its open file descriptors elsewhere.
std::size_t open_descriptors() {
#ifdef _WIN32
    DWORD handles = 0;
    EXPECT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &handles));
    return handles;
#else
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator{}));
#endif
}

TEST(SystemRandom, GivesFreshBytesAndReleasesTheSource) {
    harness::StderrCapture errors;
    // The first use may load what the source is made of for good (the crypto provider's library
    // and its registry keys on Windows); only what later uses keep counts.
    Util::random_seed();
    const std::size_t before = open_descriptors();

    // A false failure needs three equal 32-bit seeds in a row: a chance of 2^-64.
    const uint32_t a = Util::random_seed(), b = Util::random_seed(), c = Util::random_seed();
    EXPECT_FALSE(a == b && b == c) << a;

    // 64 bytes all left at zero by a working source: a chance of 2^-512.
    std::array<unsigned char, 64> buffer{};
    EXPECT_EQ(Util::sysrandom(buffer.data(), buffer.size()), buffer.size());
    EXPECT_NE(buffer, (std::array<unsigned char, 64>{}));

    for (int i = 0; i < 50; ++i) {
        Util::random_seed();
        Util::sysrandom(buffer.data(), buffer.size());
    }
    EXPECT_EQ(open_descriptors(), before) << "every open of the source is closed again";

    uint64_t context = 0;
    ASSERT_TRUE(Util::acquire_context(&context));
    EXPECT_TRUE(Util::system_random_source().close(context));
    EXPECT_EQ(errors.text(), "");
}

// A random source whose steps succeed or fail on demand. The generated bytes are a fixed pattern
// so the caller's result can be compared with them.
struct FakeSource {
    static inline bool open_ok = true, generate_ok = true, close_ok = true;
    static inline int opened = 0, generated = 0, closed = 0;
    static inline bool context_passed_on = true;
    static constexpr uint64_t kContext = 0x5EED;
    static constexpr std::array<unsigned char, 4> kBytes{0x11, 0x22, 0x33, 0x44};

    static bool open(uint64_t* context) {
        ++opened;
        if (open_ok) *context = kContext;
        return open_ok;
    }
    static bool generate(uint64_t context, void* buffer, std::size_t length) {
        ++generated;
        context_passed_on = context_passed_on && context == kContext;
        auto* bytes = static_cast<unsigned char*>(buffer);
        for (std::size_t i = 0; i < length; ++i) bytes[i] = kBytes[i % kBytes.size()];
        return generate_ok;
    }
    static bool close(uint64_t context) {
        ++closed;
        context_passed_on = context_passed_on && context == kContext;
        return close_ok;
    }
    static void reset(bool open_result, bool generate_result, bool close_result) {
        open_ok = open_result;
        generate_ok = generate_result;
        close_ok = close_result;
        opened = generated = closed = 0;
        context_passed_on = true;
    }
};
constexpr Util::RandomSource kFakeSource{FakeSource::open, FakeSource::generate, FakeSource::close};

TEST(SystemRandom, ReportsTheFirstFailingStepOnly) {
    struct Case {
        bool open_ok, generate_ok, close_ok;
        const char* message;
        bool sysrandom_ok;      // sysrandom returns the length
        bool seed_from_source;  // random_seed returns the generated bytes
        int generate_calls;
    };
    const Case cases[] = {
        {true, true, true, "", true, true, 1},
        {false, true, true, "Unable to initialize windows crypto library\n", false, false, 0},
        // A failed read stops there: a close failing afterwards is not reported on top.
        {true, false, false, "Unable to generate random bytes\n", false, false, 1},
        // The bytes arrived, yet sysrandom calls it a failure; the seed is still the number read.
        {true, true, false, "Unable to release windows crypto library\n", false, true, 1},
    };
    uint32_t expected_seed;
    std::memcpy(&expected_seed, FakeSource::kBytes.data(), sizeof expected_seed);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        {
            FakeSource::reset(c.open_ok, c.generate_ok, c.close_ok);
            std::array<unsigned char, 8> buffer{};
            harness::StderrCapture errors;
            const std::size_t result = Util::sysrandom(kFakeSource, buffer.data(), buffer.size());
            EXPECT_EQ(errors.text(), c.message);
            EXPECT_EQ(result, c.sysrandom_ok ? buffer.size() : 0u);
            EXPECT_EQ(FakeSource::generated, c.generate_calls);
            EXPECT_TRUE(FakeSource::context_passed_on);
            if (c.generate_ok && c.open_ok) {
                EXPECT_EQ(buffer, (std::array<unsigned char, 8>{0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44}))
                    << "the bytes are in the buffer whatever the close did";
            }
        }
        {
            FakeSource::reset(c.open_ok, c.generate_ok, c.close_ok);
            harness::StderrCapture errors;
            const uint32_t seed = Util::random_seed(kFakeSource);
            EXPECT_EQ(errors.text(), c.message);
            if (c.seed_from_source) {
                EXPECT_EQ(seed, expected_seed);
            }
            EXPECT_EQ(FakeSource::opened, 1);
            EXPECT_EQ(FakeSource::generated, c.generate_calls);
        }
    }
}

}  // namespace
