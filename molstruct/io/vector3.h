#pragma once
// Points and directions in space, for reading stereo from coordinates. Internal.
#include <cmath>

namespace molstruct::io {

struct Vector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline Vector3 Minus(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline double Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline double Length(const Vector3& a) {
    return std::sqrt(Dot(a, a));
}

// The signed volume of the parallelepiped of a, b and c: positive when they turn as x, y, z do.
inline double Determinant(const Vector3& a, const Vector3& b, const Vector3& c) {
    return a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
           a.z * (b.x * c.y - b.y * c.x);
}

}  // namespace molstruct::io
