// SceneManager: synchronous and asynchronous scene changes over the engine's scene loading.
#include "tessel/scenes/scene_manager.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "tessel/service_instance.h"

namespace Tessel {

SceneManager* SceneManager::_instance = nullptr;

void SceneManager::Awake() {
    if (!ClaimServiceInstance(*this, _instance, DuplicateRemoval::Destroy)) return;
}

void SceneManager::OnDestroy() {
    ReleaseServiceInstance(*this, _instance);
}

std::optional<SceneName> SceneManager::CurrentScene() const {
    return ParseSceneName(Platform::Engine::Get().ActiveScene().Name());
}

bool SceneManager::ChangeScene(std::string_view sceneName, bool async) {
    const std::optional<SceneName> name = ParseSceneName(sceneName);
    if (!name) {
        Platform::Log::Error("SceneManager: '" + std::string(sceneName) + "' is not a scene name");
        return false;
    }
    ChangeScene(*name, async);
    return true;
}

void SceneManager::ChangeScene(SceneName sceneName, bool async) {
    Platform::Engine& engine = Platform::Engine::Get();
    if (_loadRoutine) {
        StopRoutine(_loadRoutine);
        // The engine would otherwise still activate the abandoned scene after the new one.
        engine.CancelSceneLoad(_load);
        _load.reset();
        _onSceneLoadEndedEvent.Raise(LoadSceneResult::Interrupted, sceneName);
    }
    _onSceneLoadStartedEvent.Raise(sceneName);
    if (async) {
        // The routine's first step runs within StartRoutine; a change made from the Ended handler of
        // a load that failed to start is then the one in progress, and keeps its own handle.
        const uint64_t change = ++_changeCount;
        Platform::RoutineHandle routine = StartRoutine(LoadRoutine(sceneName));
        if (change == _changeCount) _loadRoutine = routine;
        return;
    }
    // The engine logs why a scene could not be loaded.
    const bool loaded = engine.LoadScene(SceneNameText(sceneName));
    _onSceneLoadEndedEvent.Raise(loaded ? LoadSceneResult::Success : LoadSceneResult::Failed, sceneName);
}

Platform::Routine SceneManager::LoadRoutine(SceneName sceneName) {
    // The engine logs why a load could not start.
    std::shared_ptr<Platform::SceneLoad> load =
        Platform::Engine::Get().LoadSceneAsync(SceneNameText(sceneName));
    if (!load) {
        _loadRoutine = {};
        _onSceneLoadEndedEvent.Raise(LoadSceneResult::Failed, sceneName);
        co_return;
    }
    _load = load;
    while (!load->IsDone()) {
        _onSceneLoadPercentChangedEvent.Raise(load->Progress());
        co_await Platform::NextFrame();
    }
    // Idle before anyone hears of the end, so a change made from a handler is not an interruption.
    _loadRoutine = {};
    _load.reset();
    _onSceneLoadEndedEvent.Raise(LoadSceneResult::Success, sceneName);
}

}  // namespace Tessel
