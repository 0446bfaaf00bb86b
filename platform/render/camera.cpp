// Camera: view and projection matrices and the conversions between screen pixels and the world.
#include "platform/render/camera.h"

#include "platform/engine/node.h"
#include "platform/render/render_registry.h"
#include "platform/render/renderer.h"

namespace Platform {

Camera::Camera() {
    if (const Renderer* renderer = Renderer::Current()) _pixelSize = renderer->ScreenSize();
}

Camera* Camera::Main() {
    const auto& cameras = RenderRegistry::Get().cameras.Items();
    for (Camera* c : cameras)
        if (c->GetNode().CompareTag("MainCamera")) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

float Camera::Aspect() const {
    if (_aspect) return *_aspect;
    return _pixelSize.y > 0 ? _pixelSize.x / _pixelSize.y : 1.0f;
}

Matrix4 Camera::ViewMatrix() const {
    // Our nodes look along +z with +x on their right; GL's eye looks along -z with +x on the right,
    // so the world-to-camera transform is followed by a flip of z.
    const Node& node = GetNode();
    const Matrix4 cameraToWorld =
        glm::translate(Matrix4(1.0f), node.Position()) * glm::mat4_cast(node.Rotation());
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(Vector2 pixels) const {
    const Matrix4 inverse = glm::inverse(ViewProjectionMatrix());
    const Vector2 ndc(2.0f * pixels.x / _pixelSize.x - 1.0f, 2.0f * pixels.y / _pixelSize.y - 1.0f);
    Vector4 nearPoint = inverse * Vector4(ndc, -1.0f, 1.0f);
    Vector4 farPoint = inverse * Vector4(ndc, 1.0f, 1.0f);
    const Vector3 a = Vector3(nearPoint) / nearPoint.w, b = Vector3(farPoint) / farPoint.w;
    return {a, SafeNormalize(b - a)};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 clip = ViewProjectionMatrix() * Vector4(world, 1.0f);
    const float depth = glm::dot(world - GetNode().Position(), GetNode().Forward());
    if (std::abs(clip.w) < 1e-12f) return {0, 0, depth};
    const Vector2 ndc = Vector2(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * _pixelSize.x, (ndc.y + 1.0f) * 0.5f * _pixelSize.y, depth};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Ray ray = ScreenPointToRay(Vector2(screen));
    // The ray's length to the plane at `screen.z` in front: the direction leans off the forward axis.
    const Vector3 forward = GetNode().Forward();
    const float along = glm::dot(ray.direction, forward);
    const Vector3 eye = GetNode().Position();
    if (along <= 1e-6f) return eye + forward * screen.z;
    const float t = (screen.z - glm::dot(ray.origin - eye, forward)) / along;
    return ray.GetPoint(t);
}

void Camera::OnEnable() {
    // A camera that was off missed the screen's changes meanwhile.
    if (const Renderer* renderer = Renderer::Current()) _pixelSize = renderer->ScreenSize();
    RenderRegistry::Get().cameras.Add(this);
}
void Camera::OnDisable() {
    RenderRegistry::Get().cameras.Remove(this);
}

}  // namespace Platform
