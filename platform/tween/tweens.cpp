// Tweens: finds the TweenManager of Engine::Current().
#include "platform/tween/tweens.h"

#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace Platform {
namespace {

// Forwards each static call to the TweenManager of the current engine, looked up afresh every time
// so no pointer outlives its engine. Starting a tween goes through Require, which logs when there
// is no manager, and the caller gets an empty handle. Kill and IsPlaying use Manager directly and
// stay silent.
TweenManager* Require() {
    TweenManager* manager = Tweens::Manager();
    if (!manager) Log::Error("Tweens: no TweenManager is running; the tween is ignored");
    return manager;
}

}  // namespace

TweenManager* Tweens::Manager() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<TweenManager>() : nullptr;
}

TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback, TweenClock clock) {
    TweenManager* m = Require();
    // Without a manager the callback is destroyed unrun when this returns.
    return m ? m->DelayedCall(seconds, std::move(callback), clock) : TweenHandle{};
}

TweenHandle Tweens::Float(float from, float to, float duration, std::function<void(float)> onUpdate,
                          TweenOptions options) {
    TweenManager* m = Require();
    return m ? m->Float(from, to, duration, std::move(onUpdate), std::move(options)) : TweenHandle{};
}

TweenHandle Tweens::Move(Ref<Node> node, const Vector3& to, float duration, TweenOptions options) {
    TweenManager* m = Require();
    return m ? m->Move(node, to, duration, std::move(options)) : TweenHandle{};
}

TweenHandle Tweens::Scale(Ref<Node> node, const Vector3& to, float duration, TweenOptions options) {
    TweenManager* m = Require();
    return m ? m->Scale(node, to, duration, std::move(options)) : TweenHandle{};
}

void Tweens::Kill(TweenHandle handle, bool complete) {
    // An empty handle from a refused start can be passed here, since the manager's own Kill
    // ignores it.
    if (TweenManager* m = Manager()) m->Kill(handle, complete);
}

bool Tweens::IsPlaying(TweenHandle handle) {
    TweenManager* m = Manager();
    return m && m->IsPlaying(handle);
}

}  // namespace Platform
