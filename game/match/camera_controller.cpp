// CameraController: the aspect classes and the un-touch field's place for each.
#include "game/match/camera_controller.h"

#include <sstream>

#include "game/match/game_controller.h"
#include "game/match/level_manager.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"

namespace Game {

// Sorts the camera's aspect into a class and uses that class to pick the un-touch field's
// position. Awake does the sorting early, so ResizeCameraByAspectRatio, which moves only the field
// and not the camera, has a class to index with.
void CameraController::Awake() {
    DetectAspectRatio();
}

AspectRatio CameraController::ClassifyAspect(float aspect, AspectRatio unchanged) {
    // Lower bounds are inclusive: 0.5 is 9:16, not 9:18. A shape in a gap, such as 0.65, falls
    // through and keeps the class passed in.
    if (aspect >= 0.4f && aspect < 0.5f) return AspectRatio::Aspect_9_18;
    if (aspect >= 0.5f && aspect < 0.6f) return AspectRatio::Aspect_9_16;
    if (aspect >= 0.7f && aspect < 0.8f) return AspectRatio::Aspect_3_4;
    return unchanged;
}

void CameraController::DetectAspectRatio() {
    const Platform::Camera* camera = Platform::Camera::Main();
    if (!camera) camera = GetNode().GetComponent<Platform::Camera>();
    if (!camera) return;
    const float aspect = camera->Aspect();
    std::ostringstream line;
    line << "Camera aspect " << aspect;
    Platform::Log::Info(line.str());
    _currentAspectRatio = ClassifyAspect(aspect, _currentAspectRatio);
}

void CameraController::ResizeCameraByAspectRatio() {
    GameController* game = GameController::Instance();
    LevelManager* levels = game ? game->GetLevelManager() : nullptr;
    if (levels) levels->SetUnTouchField(_posesForUnTouchField[static_cast<size_t>(_currentAspectRatio)]);
}

}  // namespace Game
