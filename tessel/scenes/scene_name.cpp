// Scene names to text and back.
#include "tessel/scenes/scene_name.h"

namespace Tessel {

// Turns scene values into text with a switch, and text into values by comparing it with that
// switch's output, so both directions share one spelling.
std::string_view SceneNameText(SceneName name) {
    switch (name) {
        case SceneName::InitScene:
            return "InitScene";
        case SceneName::Game:
            return "Game";
    }
    return {};
}

std::optional<SceneName> ParseSceneName(std::string_view text) {
    // A new scene needs an entry here too, or its text gives nullopt.
    for (SceneName n : {SceneName::InitScene, SceneName::Game})
        if (SceneNameText(n) == text) return n;
    return std::nullopt;
}

}  // namespace Tessel
