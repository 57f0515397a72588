/*
 * Value types and maths helpers for geometry and colour, all defined inline. Vectors work
 * component by component; a rotation is a unit quaternion that AngleAxis makes from one turn,
 * Euler chains from three, and eulerAngles reads back. Quaternion takes and returns degrees, while
 * Mathf::Sin and Mathf::Cos take radians. Equality compares components exactly, so results that
 * differ only by rounding are unequal.
 */
#pragma once
// Small value types of the engine: vectors, rotations, colours and rectangles.

#include <algorithm>
#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  // t is not clamped here, unlike in Mathf::Lerp: t = 1.5 from (0, 0) to (10, 0) gives (15, 0),
  // beyond b.
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engines do
  constexpr explicit operator Vector2() const { return {x, y}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector3&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  /// Spherical interpolation about the origin: the direction turns by the share t (clamped to
  /// 0..1) of the angle between a and b, the length goes linearly from |a| to |b|.
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
};

/// Unit quaternion rotation. Euler angles are in degrees, applied z, then x, then y.
struct Quaternion {
  // The defaults form the identity, so {} means no rotation.
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quaternion identity() { return {}; }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion AngleAxis(float deg, Vector3 axis);
  Vector3 eulerAngles() const;
  // Hamilton product: p * q turns by q first and then by p, so the order of the factors matters.
  constexpr Quaternion operator*(Quaternion q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vector3 operator*(Vector3 v) const;
  constexpr bool operator==(const Quaternion&) const = default;
};

inline Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  float len = axis.magnitude();
  // An axis without length gives no direction, so the result is the identity instead of a division
  // by zero.
  if (len <= 0) return {};
  // A quaternion holds half the angle, here in radians: 90 degrees gives about 0.785. Dividing the
  // sine by len normalises the axis, so (0, 0, 2) serves as well as (0, 0, 1).
  float half = deg * 3.14159265358979f / 360.0f;
  float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

inline Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // The rightmost factor acts first, which gives the order z, x, y.
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

// Rotates v without building a matrix, as v + 2w(u x v) + 2u x (u x v). This is a pure rotation
// only while the quaternion has unit length.
inline Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

inline Vector3 Quaternion::eulerAngles() const {
  constexpr float kDeg = 57.2957795130823f;
  // Inverse of Euler(): y (yaw), x (pitch), z (roll); results in [0, 360).
  float sinx = 2 * (w * x - y * z);
  // Rounding can push the sine just past 1, where asin gives NaN, so the pitch is then pinned to
  // 90 degrees with the sine's sign.
  float ex = std::abs(sinx) >= 1 ? std::copysign(90.0f, sinx) : std::asin(sinx) * kDeg;
  float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * kDeg;
  float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * kDeg;
  // asin and atan2 also give negative angles; -90 becomes 270.
  auto wrap = [](float a) { return a < 0 ? a + 360.0f : a; };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

/// Axis-aligned rectangle; x, y is the lower-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // All four edges count as inside, so two rectangles that share an edge both contain its points.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// lo must not exceed hi, or std::clamp has undefined behaviour.
inline float Clamp(float v, float lo, float hi) {
  return std::clamp(v, lo, hi);
}
inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float Abs(float v) {
  return std::abs(v);
}
inline float Sin(float r) {
  return std::sin(r);
}
inline float Cos(float r) {
  return std::cos(r);
}
}  // namespace Mathf

inline Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float la = a.magnitude(), lb = b.magnitude();
  // A vector of almost no length has no direction to turn from or to, so blend in a straight line.
  if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
  Vector3 ua = a / la, ub = b / lb;
  // Rounding may leave the dot product slightly outside -1..1, where acos would give NaN.
  float cosAngle = std::clamp(Dot(ua, ub), -1.0f, 1.0f);
  // The part of ub at right angles to ua gives the plane to turn in; opposite directions have
  // none, so any axis at right angles to ua serves.
  Vector3 across = ub - ua * cosAngle;
  if (across.magnitude() < 1e-6f) {
    // Cross with an axis that is not nearly parallel to ua, or the product would almost vanish.
    across = Cross(ua, std::abs(ua.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0});
    // Nearly equal directions need no turn, so only the length is blended.
    if (cosAngle > 0) return ua * (la + (lb - la) * t);
  }
  across = across / across.magnitude();
  // From (2, 0, 0) to (0, 4, 0) at t = 0.5 the angle is 45 degrees and the length 3, giving about
  // (2.12, 2.12, 0).
  float angle = std::acos(cosAngle) * t;
  return (ua * std::cos(angle) + across * std::sin(angle)) * (la + (lb - la) * t);
}

}  // namespace engine
