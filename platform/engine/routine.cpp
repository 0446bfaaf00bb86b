// Routine awaiters: record what the suspended routine waits for; nested routines run inline.
#include "platform/engine/routine.h"

#include <exception>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace Platform {

void Routine::promise_type::unhandled_exception() {
    // Exceptions must not cross the frame loop: log and end the routine.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

bool Routine::await_suspend(Handle outer) {
    Handle inner = std::exchange(_handle, {});
    inner.promise().parent = outer;
    outer.promise().child = inner;
    outer.promise().wait = RoutineWait::None;
    // The inner routine's first step runs now; the scheduler resumes the innermost routine from then on.
    inner.resume();
    if (inner.done()) {
        outer.promise().child = {};
        inner.destroy();
        return false;  // nothing to wait for: the outer routine goes on at once
    }
    return true;
}

void Detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = wait;
    p.condition = std::move(condition);
    const Clocks& clocks = Engine::Get().GetClocks();
    if (wait == RoutineWait::GameSeconds) p.resumeAt = clocks.time + seconds;
    if (wait == RoutineWait::RealSeconds) p.resumeAt = clocks.realtimeSinceStartup + seconds;
}

RoutineHandle::operator bool() const {
    Engine* e = Engine::Current();
    return id != 0 && e && e->GetRoutines().IsRunning(id);
}

}  // namespace Platform
