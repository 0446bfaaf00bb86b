// FieldView: the fighters and bots a player sees on the field: where they stand and how they move, and
// whether each is up, dazed, busy with a throw or held, and where the held one's aiming line points.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace Game {
class BotController;
class CharacterController;
}  // namespace Game

namespace Game::Autoplay {

struct SeenFighter {
    Platform::Ref<CharacterController> fighter;
    Platform::Vector3 position{0.0f};
    bool down = false;      // lying as a rag doll
    bool dazed = false;     // the stars of a hit circle it
    bool throwing = false;  // in its pick-up or throw
    bool held = false;      // grown and glowing under the finger
    bool aimOnBot = false;  // its aiming line shows green: a bot stands in the lane
};

struct SeenBot {
    Platform::Ref<BotController> bot;
    Platform::Vector3 position{0.0f};
    Platform::Vector3 velocity{0.0f};  // as watched over the last frames
    bool down = false;
    bool dazed = false;
};

class FieldView {
public:
    FieldView();

    // Looks over the field for the level's fighters and bots (after a level is built).
    void Find();
    // Follows them this frame: positions, states and, over the game time `deltaTime`, velocities.
    void Watch(float deltaTime);
    // Whether what was found has gone (the level was torn down) or nothing was found yet.
    bool Stale() const;

    const std::vector<SeenFighter>& Fighters() const { return _fighters; }
    const std::vector<SeenBot>& Bots() const { return _bots; }

    // The main camera's view: the pixel where a point of the world is seen, when it is in front.
    static std::optional<Platform::Vector2> ScreenOf(const Platform::Vector3& world);

private:
    std::vector<SeenFighter> _fighters;
    std::vector<SeenBot> _bots;
};

}  // namespace Game::Autoplay
