// Vector and rotation types of the engine layer, on glm, with the few helpers the game's code needs.
#pragma once

#define GLM_FORCE_XYZW_ONLY
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

namespace Platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
};

namespace Vectors {
inline constexpr Vector3 Zero{0, 0, 0};
inline constexpr Vector3 One{1, 1, 1};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Down{0, -1, 0};
inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Back{0, 0, -1};
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Left{-1, 0, 0};
}  // namespace Vectors

inline Quaternion IdentityRotation() {
    return Quaternion(1, 0, 0, 0);
}

// Rotation from Euler angles in degrees, applied z, then x, then y (yaw last), the usual order for
// ground-bound characters.
Quaternion EulerDegrees(float x, float y, float z);
Quaternion EulerDegrees(const Vector3& degrees);
Vector3 ToEulerDegrees(const Quaternion& q);

// Rotation that turns +z to `forward` with +y kept as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vectors::Up);

float Distance(const Vector3& a, const Vector3& b);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
float Clamp01(float v);
float Lerp(float a, float b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
// Direction of length 1, or zero for a zero vector (never NaN).
Vector3 SafeNormalize(const Vector3& v);

}  // namespace Platform
