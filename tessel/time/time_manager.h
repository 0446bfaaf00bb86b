// TimeManager: owns the game's time scale and a pause switch that remembers the scale to return to.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace Tessel {

class ITimeManager {
public:
    virtual ~ITimeManager() = default;
    virtual float LastTimeScale() const = 0;
    virtual float Timescale() const = 0;
    virtual void SetTimescale(float value) = 0;
    virtual bool IsPaused() const = 0;
    virtual void SetIsPaused(bool value) = 0;
    // Subscribe and unsubscribe through the events themselves.
    virtual Platform::Event<bool>& OnPauseEvent() = 0;
    virtual Platform::Event<float>& OnTimescaleChangedEvent() = 0;
};

class TimeManager : public Platform::Component, public ITimeManager {
public:
    static ITimeManager* Instance() { return _instance; }

    float LastTimeScale() const override { return _lastTimeScale; }
    // The engine's scale: 0 during a pause.
    float Timescale() const override;
    // Applies at once while running; while paused it only sets the scale the pause returns to.
    void SetTimescale(float value) override;
    bool IsPaused() const override { return _isPaused; }
    // Announced on every write, even one that changes nothing.
    void SetIsPaused(bool value) override;
    Platform::Event<bool>& OnPauseEvent() override { return _onPauseEvent; }
    Platform::Event<float>& OnTimescaleChangedEvent() override { return _onTimescaleChangedEvent; }

    void Awake() override;
    void OnDestroy() override;

private:
    static TimeManager* _instance;
    bool _isPaused = false;
    float _lastTimeScale = 1;
    Platform::Event<bool> _onPauseEvent;
    Platform::Event<float> _onTimescaleChangedEvent;
};

}  // namespace Tessel
