// The field of the game scene: the ground, the walls, the cover of the enemy half, the un-touch
// field, the camera and the light, and every point and spot the level builder places things at.
#pragma once

namespace Platform {
class Camera;
class DirectionalLight;
class MeshRenderer;
class Node;
}  // namespace Platform

namespace Game {

class CameraController;
class LevelManager;

// Ground y = 0; the field is x in [-4, 4], z in [0, 18]; the halfway line is z = 9.
namespace FieldSize {
inline constexpr float kHalfWidth = 4.0f;
inline constexpr float kLength = 18.0f;
inline constexpr float kHalfway = 9.0f;
}  // namespace FieldSize

struct FieldParts {
    Platform::Camera* camera = nullptr;
    CameraController* cameraController = nullptr;
    Platform::Node* wallBehindBots = nullptr;  // off until the level is ready
    Platform::Node* unTouchField = nullptr;
    Platform::MeshRenderer* ground = nullptr;  // the field's own ground, tinted by each environment
    Platform::DirectionalLight* sun = nullptr;
};

// Builds the field and fills the level builder's points and spots.
FieldParts BuildField(LevelManager& levels);

}  // namespace Game
