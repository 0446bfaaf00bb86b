// The enemy bots' looks: cool colours and goggles, so a bot is never taken for one of the player's
// fighters, and the boss's hit counter.
#pragma once

#include <span>
#include <string>

#include "game/fighters/fighter_rig.h"

namespace Platform {
class TextMesh;
}

namespace Game {

struct BotStyle {
    std::string name;
    Platform::Color jacket;
    Platform::Color trousers;
    Platform::Color hat;
    Platform::Color scarf;
    Platform::Color face;
};

// Every bot look, in the order the bot templates list them.
std::span<const BotStyle> BotStyles();

struct BotFighterLook : FighterRig {
    // `_healthCounterParent`: over the head, built hidden; a boss shows it (and turns it to the camera).
    Platform::Node* healthCounterParent = nullptr;
    // `_healthCounter`: the counter's text, "0/3" at first.
    Platform::TextMesh* healthCounter = nullptr;
};

// Builds the bot on `root` (named and placed by the caller), tag "Bot", facing the player (-z).
BotFighterLook BuildBotFighterLook(Platform::Node& root, const BotStyle& style);

}  // namespace Game
