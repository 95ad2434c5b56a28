#pragma once
// The two-dimensional vector of all body physics: pixels (or pixels per second), x to the right,
// y downward. Every operation is component-wise and in single precision.

struct vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr vec2& operator+=(vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr vec2& operator-=(vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr vec2& operator*=(float k) {
        x *= k;
        y *= k;
        return *this;
    }
};

constexpr vec2 operator+(vec2 a, vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr vec2 operator-(vec2 a, vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr vec2 operator-(vec2 a) { return {-a.x, -a.y}; }
constexpr vec2 operator*(vec2 a, float k) { return {a.x * k, a.y * k}; }
constexpr vec2 operator*(float k, vec2 a) { return {k * a.x, k * a.y}; }
constexpr vec2 operator/(vec2 a, float k) { return {a.x / k, a.y / k}; }
constexpr bool operator==(vec2 a, vec2 b) { return a.x == b.x && a.y == b.y; }

// x·x + y·y, written out once for the distance tests.
constexpr float length_squared(vec2 v) { return v.x * v.x + v.y * v.y; }
