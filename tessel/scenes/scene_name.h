// The scenes the framework knows by name, and the results a scene change ends with.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Tessel {

// A scene is loaded by the text of its value's name.
enum class SceneName : int32_t { InitScene = 0, Game = 1 };

enum class LoadSceneResult : int32_t { Success = 0, Failed = 1, Interrupted = 2 };

std::string_view SceneNameText(SceneName name);
// Exact, case-sensitive match with a value's name; nullopt for any other text.
std::optional<SceneName> ParseSceneName(std::string_view text);

}  // namespace Tessel
