// TrackedValue<T>: an observable box around one value; every write tells the listeners the new value.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/json/date_time.h"

namespace Tessel {

template <class T>
class TrackedValue {
public:
    TrackedValue() = default;
    explicit TrackedValue(T initial) : _value(std::move(initial)) {}

    const T& Value() const { return _value; }
    // No equality test: writing the value already held notifies again. The value is stored before the
    // listeners run, so they read the new one.
    void SetValue(T value) {
        _value = std::move(value);
        if (OnValueChanged.HasSubscribers()) OnValueChanged.Raise(_value);
    }

    Platform::Event<T> OnValueChanged;

private:
    T _value{};
};

class TrackedBool : public TrackedValue<bool> {};
class TrackedInt : public TrackedValue<int32_t> {};
class TrackedFloat : public TrackedValue<float> {};
class TrackedString : public TrackedValue<std::string> {};
class TrackedDouble : public TrackedValue<double> {};
class TrackedDateTime : public TrackedValue<Platform::DateTime> {};
class TrackedVector2 : public TrackedValue<Platform::Vector2> {};
class TrackedVector3 : public TrackedValue<Platform::Vector3> {};
class TrackedVector4 : public TrackedValue<Platform::Vector4> {};
// Platform::Color defaults to white; a tracked colour starts fully transparent black.
class TrackedColor : public TrackedValue<Platform::Color> {
public:
    TrackedColor() : TrackedValue(Platform::Color(0, 0, 0, 0)) {}
};

}  // namespace Tessel
