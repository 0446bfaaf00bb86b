// Camera: a perspective view from its node (looking along the node's +z), its screen, and the rays
// through screen points (pixels, origin at the bottom left).
#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/ray.h"
#include "platform/render/render_registry.h"

namespace Platform {

class Camera : public Component, public RenderListEntry {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.62f, 0.78f, 0.92f, 1};

    // Takes the running renderer's screen, so the aspect is right from creation, before the first
    // frame (without a renderer: the 1080x1920 reference screen).
    Camera();

    // The enabled camera tagged "MainCamera" (the earliest enabled), else the earliest enabled camera.
    static Camera* Main();

    // Width over height: the screen's unless set.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect.reset(); }
    // The screen the camera draws to, in pixels; the renderer keeps it current.
    Vector2 PixelSize() const { return _pixelSize; }
    void SetPixelSize(Vector2 pixels) { _pixelSize = pixels; }

    // View space looks down -z with +x to the right of the screen, as GL expects.
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    Matrix4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    // From the near plane through the pixel, direction of length 1.
    Ray ScreenPointToRay(Vector2 pixels) const;
    // x, y in pixels; z the distance in front of the camera along its forward axis (negative behind).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The inverse: z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<float> _aspect;
    Vector2 _pixelSize{1080.0f, 1920.0f};
};

}  // namespace Platform
