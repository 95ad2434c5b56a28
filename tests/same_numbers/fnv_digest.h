#pragma once
// The seeded runs' digest: FNV-1a over the bits of the numbers, so one printed line stands for
// every body or star of a moment, and a change in the last bit of any of them shows.

#include <cstdint>
#include <cstring>

namespace harness {

class Digest {
public:
    void add(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        add(bits);
    }
    void add(uint32_t v) {
        for (int i = 0; i < 4; ++i) value = (value ^ ((v >> (8 * i)) & 0xFFu)) * 0x100000001B3ull;
    }
    // Each body's place, velocity and angle, in the list's order.
    template <class Bodies>
    void add_bodies(const Bodies& bodies) {
        for (const auto& body : bodies) {
            add(body->pos.x);
            add(body->pos.y);
            add(body->vel.x);
            add(body->vel.y);
            add(body->angle);
        }
    }
    unsigned long long get() const { return value; }

private:
    unsigned long long value = 0xCBF29CE484222325ull;
};

}  // namespace harness
