// Juice the game may call: short flourishes on a look that change nothing the rules depend on (no
// timing of the game's, no time scale). The squash and stretch of a throw and of a pick-up need no
// call: the clips carry them.
#pragma once

#include <memory>
#include <vector>

namespace Platform {
class Material;
}

namespace Game::Juice {

// Brightens the materials towards white for `seconds` (real time), then gives each its own colour
// back. However flashes overlap, each material ends on its own colour.
void FlashHit(const std::vector<std::shared_ptr<Platform::Material>>& materials, float seconds = 0.12f);

}  // namespace Game::Juice
