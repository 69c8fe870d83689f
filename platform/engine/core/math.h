/*
 * Provides small value types with their short operations inline, while the longer quaternion and
 * matrix routines are declared here and defined separately. The scalar helpers come first because
 * the types build on them. Quaternions used as rotations are expected to have unit length, which
 * multiplication and inversion rely on but don't enforce.
 */
#pragma once
// Vectors, quaternions and matrices in the engine's convention: left-handed,
// +X right, +Y up, +Z forward, angles in degrees at the API.
#include <algorithm>
#include <cmath>
#include <limits>

namespace bb {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// lo must not be greater than hi, as std::clamp requires.
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t outside [0, 1] stops at an end: Lerp(0, 10, 1.5) is 10, where LerpUnclamped gives 15.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Doesn't overshoot for a non-negative step: from 0 to 10 by 3 goes 3, 6, 9, 10.
inline float MoveTowards(float cur, float target, float maxDelta) {
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
// floor rounds down for negative values too, so Repeat(-30, 360) is -30 + 360 = 330. The clamp
// catches rounding just outside the range. length must be positive.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Signed difference of two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20. From 10 to 350 it is 340, which becomes -20
  // below.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger value but not below 1e-5: around 1000 it is about 0.01,
  // and near 0 it stays absolute.
  return std::fabs(a - b) < 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)});
}
// Cuts a value to hundredths without rounding (0.129 -> 0.12, -0.129 -> -0.12).
inline float Truncate2(float v) { return std::trunc(v * 100.0f + (v >= 0 ? 1e-4f : -1e-4f)) / 100.0f; }
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  // Compares the components exactly, so results that differ by rounding are unequal.
  bool operator==(const Vector3&) const = default;
  // Indexes other than 0 and 1 reach z, without a range check.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    float m = magnitude();
    // A vector too short to have a reliable direction becomes zero. AngleAxis and LookRotation
    // test for this result.
    return m > 1e-5f ? *this / m : zero();
  }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order matters, since swapping the arguments flips the sign: right x up = forward and up x
  // forward = right.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // Unsigned angle in degrees.
  static float Angle(Vector3 a, Vector3 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0;
    // Rounding can take the cosine just past 1 or -1 for parallel vectors, and acos would then
    // give NaN.
    return std::acos(Mathf::Clamp(Dot(a, b) / d, -1, 1)) * Mathf::Rad2Deg;
  }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
  }
  static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
    Vector3 d = target - cur;
    float m = d.magnitude();
    // The second test avoids dividing by a zero distance when maxDelta is negative. Otherwise a
    // negative maxDelta moves away from the target.
    if (m <= maxDelta || m < 1e-9f) return target;
    return cur + d / m * maxDelta;
  }
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 n) {
    float s = n.sqrMagnitude();
    if (s < 1e-12f) return v;
    // Dividing by the squared length lets n have any length: v = (1, 2, 0) and n = (0, 2, 0) give
    // 4 / 4 = 1, leaving (1, 0, 0).
    return v - n * (Dot(v, n) / s);
  }
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  bool operator==(const Quaternion&) const = default;

  // The combined rotation applies q first, then this one. Swapping the factors generally gives
  // another rotation.
  Quaternion operator*(Quaternion q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Rotates v with two cross products instead of two quaternion products, valid for unit length.
  // For 90 degrees about up and v = forward, t is (1.4142, 0, 0), t * w adds (1, 0, 0) and the
  // last term removes v, leaving right.
  Vector3 operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  // This is the inverse for unit quaternions. Other lengths need normalized() first.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion normalized() const {
    const float n = x * x + y * y + z * z + w * w;
    if (n == 1.0f) return *this;  // already unit: dividing by sqrt(1) would give the same values
    float m = std::sqrt(n);
    // A quaternion of almost zero length has no rotation to keep and becomes identity.
    return m > 1e-9f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
  }
  // For unit quaternions this is the cosine of half the angle between them, with either sign
  // because q and -q are the same rotation. Angle and Slerp handle that sign.
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation about Z, then X, then Y (degrees), the engine's Euler order.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  Vector3 eulerAngles() const;  // each in [0, 360)
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static float Angle(Quaternion a, Quaternion b);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
};

// Defaults to opaque white. Components aren't clamped, so values outside 0 to 1 are kept.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// Column-major 4x4 matrix, as OpenGL takes it.
struct Matrix4x4 {
  // Starts as the identity, which Inverse and TRS rely on for the entries they leave alone.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Matrix4x4 identity() { return {}; }
  // Columns lie one after another, so the translation at (0, 3), (1, 3), (2, 3) is m[12], m[13],
  // m[14].
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
  // View matrix of a camera at `eye` with rotation `rot` (looks along +Z).
  static Matrix4x4 View(Vector3 eye, Quaternion rot);
  Matrix4x4 Inverse() const;
};

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Ray() = default;
  // Normalizing makes the distance in GetPoint a true length: direction (0, 0, 5) from the origin
  // at distance 2 gives (0, 0, 2). A direction assigned to the field later is used as it is.
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace bb
