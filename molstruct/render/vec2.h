#pragma once
// A point or direction in picture pixels (x right, y down), for the depiction's geometry.
#include <cmath>

namespace molstruct {

struct Vec2 {
    double x = 0;
    double y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, double k) {
    return {a.x * k, a.y * k};
}
inline Vec2 operator*(double k, Vec2 a) {
    return {a.x * k, a.y * k};
}
inline double Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline double Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}
// The direction a points in; zero for a vector without length.
inline Vec2 Unit(Vec2 a) {
    const double length = Length(a);
    return length > 1e-12 ? a * (1.0 / length) : Vec2{};
}
// a turned a quarter anticlockwise on the screen.
inline Vec2 Perpendicular(Vec2 a) {
    return {a.y, -a.x};
}
inline Vec2 Lerp(Vec2 a, Vec2 b, double t) {
    return a + (b - a) * t;
}

}  // namespace molstruct
