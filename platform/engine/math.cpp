// Rotation and vector helpers on glm.
#include "platform/engine/math.h"

#include <algorithm>
#include <cmath>

namespace Platform {

Quaternion EulerDegrees(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(glm::radians(x), Vectors::Right);
    const Quaternion qy = glm::angleAxis(glm::radians(y), Vectors::Up);
    const Quaternion qz = glm::angleAxis(glm::radians(z), Vectors::Forward);
    return qy * qx * qz;
}

Quaternion EulerDegrees(const Vector3& degrees) {
    return EulerDegrees(degrees.x, degrees.y, degrees.z);
}

Vector3 ToEulerDegrees(const Quaternion& q) {
    // Inverse of EulerDegrees' y * x * z order.
    const Matrix4 m = glm::mat4_cast(q);
    // Indexed column first: m[2] is the turned +z axis, (cos x sin y, -sin x, cos x cos y).
    // Rounding can push the sine just past 1, where asin gives NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    // Near a pitch of 90 degrees cos x nears 0, and both atan2 calls would work on rounding noise.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Here yaw and roll turn about the same axis, so yaw takes both: angles (90, 30, 10) come
        // back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {glm::degrees(x), glm::degrees(y), glm::degrees(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = SafeNormalize(forward);
    if (glm::length2(f) == 0.0f) return IdentityRotation();
    Vector3 r = glm::cross(up, f);
    // `up` parallel to `f` leaves no sideways direction, so +z stands in for it; if `f` lies along
    // z too, +x is used.
    if (glm::length2(r) < 1e-12f) r = glm::cross(Vectors::Forward, f);
    if (glm::length2(r) < 1e-12f) r = Vectors::Right;
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    // Landing exactly on the target prevents overshoot, and the zero test prevents a division by
    // zero when the step is negative.
    if (len <= maxDistanceDelta || len == 0.0f) return target;
    return current + d / len * maxDistanceDelta;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vector3 SafeNormalize(const Vector3& v) {
    const float len2 = glm::length2(v);
    // Vectors shorter than about 1e-10 count as zero; a NaN length fails the comparison and gives
    // zero too.
    return len2 > 1e-20f ? v / std::sqrt(len2) : Vector3(0.0f);
}

}  // namespace Platform
