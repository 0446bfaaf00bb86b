// A stand-in for the game's field to show and test the looks on: the engine systems they need,
// the ground (with its collider), low walls round the field, the reference camera and a sun.
#pragma once

#include <string>

#include "game/core/game_enums.h"
#include "platform/engine/math.h"
#include "support/engine_fixture.h"

namespace Platform {
class Camera;
class Node;
}  // namespace Platform

namespace Testing {

class LookStage : public EngineFixture {
protected:
    void SetUp() override;

    // The field of the given setting: ground tinted, sky and light as its environment says. Build it
    // before the camera, which takes the sky.
    void BuildField(Game::LevelSetting setting, bool withEnvironment);
    // Removes everything the last shot built.
    void ClearScene();
    // The camera behind and above the player's half, as the game frames the field.
    Platform::Camera* ReferenceCamera();
    // A camera at `eye` looking at `target`.
    Platform::Camera* CameraAt(const Platform::Vector3& eye, const Platform::Vector3& target, float fov = 40);
    // A new root node placed in the world, turned by `yaw` degrees.
    Platform::Node* Root(const std::string& name, const Platform::Vector3& at, float yaw = 0);

private:
    Platform::Color _sky{0.7f, 0.84f, 0.96f, 1};
};

}  // namespace Testing
