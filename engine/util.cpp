#include "util.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace Util {

namespace {

// The system source is the kernel's random device, opened, read and closed as a file.
// The second attempt mirrors the platform's "create the key set" retry: /dev/random serves
// when /dev/urandom is missing from a minimal root.
bool open_device(uint64_t* context) {
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) fd = ::open("/dev/random", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    *context = static_cast<uint64_t>(fd);
    return true;
}

bool read_device(uint64_t context, void* buffer, std::size_t length) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < length) {
        ssize_t n = ::read(static_cast<int>(context), bytes + done, length - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

bool close_device(uint64_t context) { return ::close(static_cast<int>(context)) == 0; }

const RandomSource kSystemSource{open_device, read_device, close_device};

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

bool acquire_context(uint64_t* context) { return open_device(context); }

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

int32_t round_half_away(float value) { return static_cast<int32_t>(std::lround(value)); }

int32_t ramp(float progress, int32_t from, int32_t to) {
    if (progress <= 0.0f) return from;
    if (progress >= 1.0f) return to;
    return from + round_half_away(static_cast<float>(to - from) * progress);
}

}  // namespace Util

float Util::sin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
float Util::cos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float Util::atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
