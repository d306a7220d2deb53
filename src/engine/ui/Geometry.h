#pragma once

#include <cmath>

namespace engine::ui {

// A point or size in canvas units (y up).
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    // Component-wise product.
    constexpr Vec2 Scale(Vec2 o) const { return {x * o.x, y * o.y}; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

// Four floats: a material's vector parameter.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// A colour with alpha, each channel 0 … 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {1, 1, 1, 0}; }
};

// An axis-aligned rectangle by its lower-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// A 2D affine map: (x, y) -> (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Identity() { return {}; }
    // Translate · rotate (degrees, counter-clockwise) · scale, the order a view applies them.
    static Affine2 Trs(Vec2 t, float degrees, Vec2 s) {
        float cs = 1, sn = 0;
        if (degrees != 0) {
            const float rad = degrees * 3.14159265358979323846f / 180.0f;
            cs = std::cos(rad);
            sn = std::sin(rad);
        }
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies the linear part only (for directions and sizes).
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // The inverse map; a degenerate map (a zero scale) inverts to one that sends everything to the origin.
    Affine2 Inverse() const {
        const float det = Determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        const float id = 1.0f / det;
        const float ia = d * id, ib = -b * id, ic = -c * id, idd = a * id;
        return {ia, ib, ic, idd, -(ia * tx + ic * ty), -(ib * tx + idd * ty)};
    }
};

}  // namespace engine::ui
