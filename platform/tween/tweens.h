// Tweens: the static door to the running engine's TweenManager, for code that has no pointer to it.
#pragma once

#include <functional>

#include "platform/engine/math.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_types.h"

namespace Platform {

// Without a running engine or without a TweenManager among its systems, a new tween is refused with
// an error in the log (and an empty handle); Kill and IsPlaying do nothing.
class Tweens {
public:
    static TweenManager* Manager();

    static TweenHandle DelayedCall(float seconds, std::function<void()> callback,
                                   TweenClock clock = TweenClock::Scaled);
    static TweenHandle Float(float from, float to, float duration, std::function<void(float)> onUpdate,
                             TweenOptions options = {});
    static TweenHandle Move(Ref<Node> node, const Vector3& to, float duration, TweenOptions options = {});
    static TweenHandle Scale(Ref<Node> node, const Vector3& to, float duration, TweenOptions options = {});
    static void Kill(TweenHandle handle, bool complete = false);
    static bool IsPlaying(TweenHandle handle);
};

}  // namespace Platform
