// TweenManager: the engine system that runs delayed calls, float tweens and node moves and scales.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"
#include "platform/engine/time.h"
#include "platform/tween/tween_types.h"

namespace Platform {

// Tweens advance in the animation stage of the frame, in creation order. A tween measures its time
// from the clock reading at its creation, so one made during a frame starts counting with the next
// frame, and a one-second call made now runs on the first frame at least one second later.
// Records are pooled: once the pool has grown, running tweens allocate nothing per frame.
class TweenManager : public EngineSystem {
public:
    // Reads the clocks of the running engine.
    TweenManager();
    explicit TweenManager(const Clocks& clocks);

    // Runs `callback` once `seconds` have passed on the chosen clock (by default the game clock, which
    // follows the time scale).
    TweenHandle DelayedCall(float seconds, std::function<void()> callback,
                            TweenClock clock = TweenClock::Scaled);
    // Calls `onUpdate` each frame with the value going from `from` to `to` over `duration` seconds.
    TweenHandle Float(float from, float to, float duration, std::function<void(float)> onUpdate,
                      TweenOptions options = {});
    // Moves the node's world position from where it is now to `to`.
    TweenHandle Move(Ref<Node> node, const Vector3& to, float duration, TweenOptions options = {});
    // Scales the node's local scale from its current value to `to`.
    TweenHandle Scale(Ref<Node> node, const Vector3& to, float duration, TweenOptions options = {});

    // Stops the tween. With `complete`, it first jumps to its end value and runs its completion.
    // An empty, finished or already killed handle does nothing.
    void Kill(TweenHandle handle, bool complete = false);
    void KillAll();
    bool IsPlaying(TweenHandle handle) const;
    size_t PlayingCount() const { return _playing; }

    void OnAnimate(float deltaTime, float unscaledDeltaTime) override;

private:
    enum class Kind : uint8_t { Delay, Float, Move, Scale };
    struct Record {
        uint32_t generation = 1;
        bool active = false;
        Kind kind = Kind::Delay;
        Ease ease = Ease::Linear;
        TweenClock clock = TweenClock::Scaled;
        bool yoyo = false;
        uint16_t updating = 0;  // its update callback is running (nested when it completes itself)
        double start = 0;
        float duration = 0;
        Vector3 from{0.0f}, to{0.0f};  // a float tween uses x
        Ref<Node> target;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
    };

    double Now(TweenClock clock) const;
    TweenHandle Add(Kind kind, float duration, const TweenOptions& options, std::function<void()> onComplete);
    // Moves and scales differ only in which pose they start from and write.
    TweenHandle NodeTween(Kind kind, Ref<Node> node, const Vector3& from, const Vector3& to, float duration,
                          TweenOptions options);
    Record* Find(TweenHandle handle);
    const Record* Find(TweenHandle handle) const;
    // Applies eased progress t (0..1) to the target; false when the target node is gone.
    bool Apply(uint32_t index, float t);
    // Ends the record; its completion runs when `complete` (after the slot is released, so the
    // callback may start new tweens freely). A running update callback is let go once it returns.
    void Finish(uint32_t index, bool complete);

    const Clocks& _clocks;
    // A deque: records never move, so a running callback's closure stays where it is while the
    // callback starts new tweens.
    std::deque<Record> _records;
    std::vector<uint32_t> _order;     // playing records in creation order; ended ones removed after a step
    std::vector<uint32_t> _free;      // slots ready for reuse
    std::vector<uint32_t> _released;  // ended since the last step; reused only once out of _order
    size_t _playing = 0;
};

}  // namespace Platform
