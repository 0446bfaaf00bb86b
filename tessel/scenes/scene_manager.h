// SceneManager: loads scenes by name, at once or over several frames, and reports start, progress, end.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/scene.h"
#include "tessel/scenes/scene_name.h"

namespace Tessel {

class ISceneManager {
public:
    virtual ~ISceneManager() = default;
    // The engine's active scene; nullopt when its name is no SceneName.
    virtual std::optional<SceneName> CurrentScene() const = 0;
    // Subscribe and unsubscribe through the events themselves.
    virtual Platform::Event<SceneName>& OnSceneLoadStartedEvent() = 0;
    // The engine's fraction from 0 to 1, once per frame while loading.
    virtual Platform::Event<float>& OnSceneLoadPercentChangedEvent() = 0;
    virtual Platform::Event<LoadSceneResult, SceneName>& OnSceneLoadEndedEvent() = 0;
    virtual void ChangeScene(SceneName sceneName, bool async = true) = 0;
    // False, with an error logged and no event raised, for text that names no SceneName.
    virtual bool ChangeScene(std::string_view sceneName, bool async = true) = 0;
};

class SceneManager : public Platform::Component, public ISceneManager {
public:
    static ISceneManager* Instance() { return _instance; }

    std::optional<SceneName> CurrentScene() const override;
    Platform::Event<SceneName>& OnSceneLoadStartedEvent() override { return _onSceneLoadStartedEvent; }
    Platform::Event<float>& OnSceneLoadPercentChangedEvent() override {
        return _onSceneLoadPercentChangedEvent;
    }
    Platform::Event<LoadSceneResult, SceneName>& OnSceneLoadEndedEvent() override {
        return _onSceneLoadEndedEvent;
    }
    void ChangeScene(SceneName sceneName, bool async = true) override;
    bool ChangeScene(std::string_view sceneName, bool async = true) override;
    bool IsLoading() const { return static_cast<bool>(_loadRoutine); }

    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Routine LoadRoutine(SceneName sceneName);

    static SceneManager* _instance;
    Platform::RoutineHandle _loadRoutine;
    uint64_t _changeCount = 0;
    std::shared_ptr<Platform::SceneLoad> _load;
    Platform::Event<SceneName> _onSceneLoadStartedEvent;
    Platform::Event<float> _onSceneLoadPercentChangedEvent;
    Platform::Event<LoadSceneResult, SceneName> _onSceneLoadEndedEvent;
};

}  // namespace Tessel
