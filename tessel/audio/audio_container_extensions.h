// AudioContainerExtensions: fluent changes of a container's layer that hand the container back.
#pragma once

#include <functional>

#include "platform/engine/assert.h"
#include "platform/engine/log.h"
#include "platform/tween/tween_types.h"
#include "tessel/audio/audio_settings_layer.h"

namespace Tessel {

// Applies a change to a container's settings layer and returns the same pointer, so calls can be
// chained without losing the caller's own type. Each method gets the layer from LayerOf; for a
// null container that logs a warning, the change is skipped and null is returned, so a chain runs
// through harmlessly.
class AudioContainerExtensions {
public:
    template <class T>
    static T* SetVolume(T* container, float volume) {
        if (AudioSettingsLayer* layer = LayerOf(container)) layer->SetVolume(volume);
        return container;
    }
    template <class T>
    static T* SetMute(T* container, bool mute) {
        if (AudioSettingsLayer* layer = LayerOf(container)) layer->SetMute(mute);
        return container;
    }
    template <class T>
    static T* SetPause(T* container, bool pause) {
        if (AudioSettingsLayer* layer = LayerOf(container)) layer->SetPause(pause);
        return container;
    }
    template <class T>
    static T* TweenVolume(T* container, float volume, float duration,
                          const std::function<void(Platform::TweenHandle)>& tweenerAction = nullptr) {
        if (AudioSettingsLayer* layer = LayerOf(container)) {
            const Platform::TweenHandle handle = layer->TweenVolume(volume, duration);
            // Runs before TweenVolume returns, and only when a layer was found, so the caller
            // cannot count on receiving a handle.
            if (tweenerAction) tweenerAction(handle);
        }
        return container;
    }
    template <class T>
    static T* StopTween(T* container) {
        if (AudioSettingsLayer* layer = LayerOf(container)) layer->StopTween();
        return container;
    }

private:
    // Every container of this framework holds the concrete layer.
    static AudioSettingsLayer* LayerOf(IAudioSettingsContainer* container) {
        if (!container) {
            Platform::Log::Warning("Container not found.");
            return nullptr;
        }
        // The pointer form of the cast gives null for another layer type instead of throwing,
        // which the assert then checks.
        auto* layer = dynamic_cast<AudioSettingsLayer*>(&container->Settings());
        PLATFORM_ASSERT(layer, "a container's layer must be an AudioSettingsLayer");
        return layer;
    }
};

}  // namespace Tessel
