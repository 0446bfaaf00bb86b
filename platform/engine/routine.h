// Routines: C++20 coroutines that wait a frame, until the end of the frame, some seconds or a condition.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/engine/coroutine.h"

namespace Platform {

enum class RoutineWait { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double resumeAt = 0;  // for the seconds waits, on the matching clock
        std::function<bool()> condition;
        Coroutine::coroutine_handle<promise_type> child;   // a routine this one awaits
        Coroutine::coroutine_handle<promise_type> parent;  // set on a child

        Routine get_return_object() {
            return Routine(Coroutine::coroutine_handle<promise_type>::from_promise(*this));
        }
        Coroutine::suspend_always initial_suspend() noexcept { return {}; }
        Coroutine::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = Coroutine::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(_handle); }

    // `co_await SomeRoutine()` runs the inner routine to its end before the outer one goes on.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    bool await_suspend(Handle outer);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// Names a routine started on a component; empty after it ends or is stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const;
    bool operator==(const RoutineHandle&) const = default;
};

namespace Detail {
struct WaitAwaiter {
    RoutineWait wait;
    double seconds = 0;
    std::function<bool()> condition;
    // A condition that already holds does not wait.
    bool await_ready() const { return wait == RoutineWait::Until && condition && condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace Detail

inline Detail::WaitAwaiter NextFrame() {
    return {RoutineWait::NextFrame, 0, {}};
}
inline Detail::WaitAwaiter EndOfFrame() {
    return {RoutineWait::EndOfFrame, 0, {}};
}
inline Detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {RoutineWait::GameSeconds, seconds, {}};
}
inline Detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {RoutineWait::RealSeconds, seconds, {}};
}
inline Detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {RoutineWait::Until, 0, std::move(condition)};
}

}  // namespace Platform
