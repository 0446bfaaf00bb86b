// FieldFraming: the camera distance and aim that fit the box on screen, found by bisection.
#include "game/match/field_framing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/match/camera_controller.h"
#include "platform/engine/node.h"
#include "platform/render/camera.h"

namespace Game {

namespace {
using Platform::Vector3;

struct Projection {
    float left, right, bottom, top;  // in normalised device units, -1..1
    bool inFront;
};

struct View {
    Vector3 forward, right, up;
    float tanHalfV, tanHalfH;
};

Projection Project(const std::array<Vector3, 8>& corners, const View& view, const Vector3& eye) {
    Projection p{1e9f, -1e9f, 1e9f, -1e9f, true};
    for (const Vector3& c : corners) {
        const Vector3 d = c - eye;
        const float depth = glm::dot(d, view.forward);
        if (depth <= 0.05f) {
            p.inFront = false;
            continue;
        }
        const float x = glm::dot(d, view.right) / (depth * view.tanHalfH);
        const float y = glm::dot(d, view.up) / (depth * view.tanHalfV);
        p.left = std::min(p.left, x);
        p.right = std::max(p.right, x);
        p.bottom = std::min(p.bottom, y);
        p.top = std::max(p.top, y);
    }
    return p;
}
}  // namespace

void FieldFraming::Start() {
    Frame();
    // The camera's class was found when it was made; the un-touch field goes where that class says.
    if (auto* controller = GetNode().GetComponent<CameraController>())
        controller->ResizeCameraByAspectRatio();
}

void FieldFraming::LateUpdate() {
    const Platform::Camera* camera = GetNode().GetComponent<Platform::Camera>();
    if (!camera || camera->PixelSize() == _framedFor) return;
    Frame();
    if (auto* controller = GetNode().GetComponent<CameraController>()) {
        controller->DetectAspectRatio();
        controller->ResizeCameraByAspectRatio();
    }
}

void FieldFraming::Frame() {
    Platform::Camera* camera = GetNode().GetComponent<Platform::Camera>();
    if (!camera) return;
    _framedFor = camera->PixelSize();
    camera->fieldOfView = fieldOfView;
    const float pitch = glm::radians(pitchDegrees);
    View view;
    view.forward = Vector3(0, -std::sin(pitch), std::cos(pitch));
    view.right = Vector3(1, 0, 0);
    view.up = glm::cross(view.forward, view.right);
    view.tanHalfV = std::tan(glm::radians(fieldOfView) * 0.5f);
    view.tanHalfH = view.tanHalfV * camera->Aspect();

    const std::array<Vector3, 8> corners = {
        Vector3(-halfWidth, 0, nearZ),          Vector3(halfWidth, 0, nearZ),
        Vector3(-halfWidth, nearHeight, nearZ), Vector3(halfWidth, nearHeight, nearZ),
        Vector3(-halfWidth, 0, farZ),           Vector3(halfWidth, 0, farZ),
        Vector3(-halfWidth, farHeight, farZ),   Vector3(halfWidth, farHeight, farZ)};
    const float centreX = 0;
    const float allowedBottom = -1 + 2 * bottomMargin, allowedTop = 1 - 2 * topMargin;
    const float allowedSide = 1 - 2 * sideMargin;

    // For a distance, the aim along z that sets the box on the bottom band: a tall screen's room goes to
    // the sky and the land beyond the field, and the player's fighters stay low on the screen.
    auto eyeFor = [&](float distance) {
        float lo = nearZ - 40, hi = farZ + 40;
        auto eyeAt = [&](float aimZ) { return Vector3(centreX, 0, aimZ) - view.forward * distance; };
        for (int i = 0; i < 40; ++i) {
            const float aimZ = (lo + hi) * 0.5f;
            const Projection p = Project(corners, view, eyeAt(aimZ));
            // Aiming further ahead moves the picture down the screen.
            if (!p.inFront || p.bottom < allowedBottom)
                hi = aimZ;
            else
                lo = aimZ;
        }
        // The side that keeps the box above the band.
        return eyeAt(lo);
    };
    auto fits = [&](float distance) {
        const Projection p = Project(corners, view, eyeFor(distance));
        return p.inFront && p.left >= -allowedSide && p.right <= allowedSide && p.bottom >= allowedBottom &&
               p.top <= allowedTop;
    };
    float near = 1, far = 200;
    for (int i = 0; i < 40; ++i) {
        const float mid = (near + far) * 0.5f;
        if (fits(mid))
            far = mid;
        else
            near = mid;
    }
    const Vector3 eye = eyeFor(far);
    Platform::Node& node = GetNode();
    node.SetPosition(eye);
    node.SetRotation(Platform::LookRotation(view.forward, Platform::Vectors::Up));
}

}  // namespace Game
