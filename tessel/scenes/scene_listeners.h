// Handler shapes for components that follow scene changes.
#pragma once

#include "tessel/scenes/scene_name.h"

namespace Tessel {

// Three separate one-method interfaces whose parameters match the started, percent and ended
// events of SceneManager; they hold no subscription code, so an implementer's handler hears
// nothing until it is connected to the event.
class ISceneLoadStartedListener {
public:
    virtual ~ISceneLoadStartedListener() = default;
    virtual void OnSceneLoadStartedHandler(SceneName sceneName) = 0;
};

class ISceneLoadPercentChangedListener {
public:
    virtual ~ISceneLoadPercentChangedListener() = default;
    virtual void OnSceneLoadPercentChangedHandler(float percent) = 0;
};

class ISceneLoadEndedListener {
public:
    virtual ~ISceneLoadEndedListener() = default;
    virtual void OnSceneLoadEndedHandler(LoadSceneResult loadSceneResult, SceneName sceneName) = 0;
};

}  // namespace Tessel
