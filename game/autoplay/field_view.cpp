// FieldView: the level's fighters and bots found among the scene's roots, and followed frame by frame.
#include "game/autoplay/field_view.h"

#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"

namespace Game::Autoplay {

namespace {
// How much of a new velocity reading is taken in each frame: enough to follow a turn within a few
// frames, little enough to smooth out one step's jitter.
constexpr float kVelocityBlend = 0.3f;

// Judges by the line's tint alone: green stronger than red means a bot in the lane, so (0.2, 0.9,
// 0.2) gives true and white, with both equal, gives false. A line that is absent, inactive or
// without a material gives false too.
bool AimsAtBot(const CharacterController& fighter) {
    const Platform::LineRenderer* line = fighter._aimingLine.Get();
    if (!line || !line->IsActiveAndEnabled() || !line->material) return false;
    const Platform::Color colour = line->material->GetColor(Platform::Material::kColor);
    return colour.g > colour.r;
}
}  // namespace

FieldView::FieldView() {
    _fighters.reserve(8);
    _bots.reserve(8);
}

// Rebuilds both lists from nothing, so states and velocities are back at their defaults until
// Watch fills them. The loop visits root nodes and does not descend to their children.
void FieldView::Find() {
    _fighters.clear();
    _bots.clear();
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) return;
    for (Platform::Node* node : engine->ActiveScene().RootNodes()) {
        if (node->IsDestroying() || !node->ActiveInHierarchy()) continue;
        if (auto* fighter = node->GetComponent<CharacterController>()) {
            SeenFighter seen;
            seen.fighter = Platform::Ref<CharacterController>(fighter);
            seen.position = node->Position();
            _fighters.push_back(seen);
        } else if (auto* bot = node->GetComponent<BotController>(); bot && bot->_isBot) {
            SeenBot seen;
            seen.bot = Platform::Ref<BotController>(bot);
            // Watch measures its first step from here; left at the origin, the first velocity
            // reading would be a huge jump.
            seen.position = node->Position();
            _bots.push_back(seen);
        }
    }
}

// One lost reference is enough, and so is one empty list: fighters without bots still count as
// stale.
bool FieldView::Stale() const {
    if (_fighters.empty() || _bots.empty()) return true;
    for (const SeenFighter& f : _fighters)
        if (!f.fighter) return true;
    for (const SeenBot& b : _bots)
        if (!b.bot) return true;
    return false;
}

void FieldView::Watch(float deltaTime) {
    for (SeenFighter& seen : _fighters) {
        const CharacterController* fighter = seen.fighter.Get();
        if (!fighter) continue;
        seen.position = fighter->GetNode().Position();
        seen.down = fighter->IsDead();
        seen.dazed = fighter->HasStun();
        seen.held = fighter->IsTouched();
        // Leaves out the held fighter, so `held` and `throwing` are not both true.
        seen.throwing = fighter->IsAiming() && !seen.held;
        seen.aimOnBot = seen.held && AimsAtBot(*fighter);
    }
    for (SeenBot& seen : _bots) {
        const BotController* bot = seen.bot.Get();
        if (!bot) continue;
        const Platform::Vector3 now = bot->GetNode().Position();
        // With no game time passed there is nothing to divide by, and the last velocity stands.
        if (deltaTime > 0) {
            const Platform::Vector3 reading = (now - seen.position) / deltaTime;
            // A bot that sets off at a steady 10 units a second reads 3, then 5.1, then 6.57 over
            // three frames.
            seen.velocity += (reading - seen.velocity) * kVelocityBlend;
        }
        // Must follow the reading above, which needs the previous frame's position.
        seen.position = now;
        seen.down = bot->IsDead();
        seen.dazed = bot->HasStun();
        // Drops the blended remainder, so a bot that gets up again is measured from rest.
        if (seen.down || seen.dazed) seen.velocity = Platform::Vector3(0.0f);
    }
}

std::optional<Platform::Vector2> FieldView::ScreenOf(const Platform::Vector3& world) {
    const Platform::Camera* camera = Platform::Camera::Main();
    if (!camera) return std::nullopt;
    const Platform::Vector3 screen = camera->WorldToScreenPoint(world);
    // Depth of zero or less lies at or behind the camera, where x and y give no usable pixel.
    if (screen.z <= 0) return std::nullopt;
    return Platform::Vector2(screen.x, screen.y);
}

}  // namespace Game::Autoplay
