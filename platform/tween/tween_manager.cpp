// TweenManager: pooled tween records stepped against the engine's clocks.
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/assert.h"
#include "platform/engine/engine.h"

namespace Platform {
namespace {

constexpr size_t kInitialCapacity = 64;
// Frame times are floats summed into doubles; a second made of sixty 1/60 s frames must count as one.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

TweenManager::TweenManager() : TweenManager(Engine::Get().GetClocks()) {}

TweenManager::TweenManager(const Clocks& clocks) : EngineSystem(FrameStage::Tweens), _clocks(clocks) {
    // `_order` lists the records to step, `_released` the slots ended since the last pass, and
    // `_free` those ready for reuse. A slot moves from `_released` to `_free` only at the end of
    // OnAnimate.
    _order.reserve(kInitialCapacity);
    _free.reserve(kInitialCapacity);
    _released.reserve(kInitialCapacity);
}

// A tween's start and its elapsed time must come from the same clock, so both are read through
// here with the record's own `clock`.
double TweenManager::Now(TweenClock clock) const {
    return clock == TweenClock::Scaled ? _clocks.time : _clocks.unscaledTime;
}

// Takes the most recently freed slot, or adds a record when none is free. Only the common fields
// are set; the caller fills in the values, target or update callback that its kind needs.
TweenHandle TweenManager::Add(Kind kind, float duration, const TweenOptions& options,
                              std::function<void()> onComplete) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_records.size());
        _records.emplace_back();
    }
    Record& r = _records[index];
    PLATFORM_ASSERT(!r.active, "a tween record on the free list still plays");
    r.active = true;
    r.kind = kind;
    r.ease = options.ease;
    r.clock = options.clock;
    r.yoyo = options.yoyo;
    r.start = Now(options.clock);
    // Negative, infinite and NaN lengths become zero, so such a tween jumps to its end value on
    // its next step.
    r.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    r.onComplete = std::move(onComplete);
    _order.push_back(index);
    ++_playing;
    // The id is the index plus one, which leaves 0 to mean no tween: the first record has id 1.
    return {index + 1, r.generation};
}

// The callback is stored as the completion, so killing the delay with `complete` runs it early,
// and a plain kill drops it.
TweenHandle TweenManager::DelayedCall(float seconds, std::function<void()> callback, TweenClock clock) {
    TweenOptions options;
    options.clock = clock;
    return Add(Kind::Delay, seconds, options, std::move(callback));
}

TweenHandle TweenManager::Float(float from, float to, float duration, std::function<void(float)> onUpdate,
                                TweenOptions options) {
    // Moving the completion out of `options` while also passing `options` is fine because Add
    // reads only the ease, clock and yoyo from it.
    const TweenHandle handle = Add(Kind::Float, duration, options, std::move(options.onComplete));
    Record& r = _records[handle.id - 1];
    // A single number travels in x, so all kinds share the same `from` and `to` fields.
    r.from = Vector3(from, 0, 0);
    r.to = Vector3(to, 0, 0);
    r.onUpdate = std::move(onUpdate);
    return handle;
}

TweenHandle TweenManager::Move(Ref<Node> node, const Vector3& to, float duration, TweenOptions options) {
    if (!node) return {};
    // The starting position is read now, not on the first step. Each step computes from it, so a
    // position set elsewhere in the meantime is overwritten.
    return NodeTween(Kind::Move, node, node->Position(), to, duration, std::move(options));
}

TweenHandle TweenManager::Scale(Ref<Node> node, const Vector3& to, float duration, TweenOptions options) {
    if (!node) return {};
    return NodeTween(Kind::Scale, node, node->LocalScale(), to, duration, std::move(options));
}

TweenHandle TweenManager::NodeTween(Kind kind, Ref<Node> node, const Vector3& from, const Vector3& to,
                                    float duration, TweenOptions options) {
    const TweenHandle handle = Add(kind, duration, options, std::move(options.onComplete));
    Record& r = _records[handle.id - 1];
    r.target = node;
    r.from = from;
    r.to = to;
    return handle;
}

// A handle matches only while its own tween plays. Finish raises the generation, so an old handle
// stays dead even after its slot is given to a new tween.
TweenManager::Record* TweenManager::Find(TweenHandle handle) {
    if (handle.id == 0) return nullptr;
    // Records are never removed, so an id past them was never handed out by this manager.
    PLATFORM_ASSERT(handle.id <= _records.size(), "a tween handle beyond the records: from another manager");
    if (handle.id > _records.size()) return nullptr;
    Record& r = _records[handle.id - 1];
    return r.active && r.generation == handle.generation ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(TweenHandle handle) const {
    return const_cast<TweenManager*>(this)->Find(handle);
}

bool TweenManager::IsPlaying(TweenHandle handle) const {
    return Find(handle) != nullptr;
}

// Sets the value for progress `t`. False means the target node is gone; the record is then still
// active, and the caller must finish it.
bool TweenManager::Apply(uint32_t index, float t) {
    PLATFORM_ASSERT(index < _records.size() && _records[index].active,
                    "the play order holds a finished tween");
    Record& r = _records[index];
    const float eased = ApplyEase(r.ease, t);
    switch (r.kind) {
        case Kind::Delay:
            return true;
        case Kind::Float:
            if (r.onUpdate) {
                // At the end `to` is used itself, so rounding cannot leave the value slightly off.
                // Before that, going from 10 to 20 with OutQuad at t = 0.5 gives an eased 0.75 and
                // the value 17.5.
                const float value = t >= 1.0f ? r.to.x : r.from.x + (r.to.x - r.from.x) * eased;
                // The callback may kill its own tween: its closure is released only after it returns.
                ++r.updating;
                r.onUpdate(value);
                // A count and not a flag, because the callback may kill its tween with `complete`,
                // which calls Apply again inside this call. Only the outermost call releases the
                // closure.
                if (--r.updating == 0 && !r.active) r.onUpdate = nullptr;
            }
            return true;
        case Kind::Move:
        case Kind::Scale: {
            Node* node = r.target.Get();
            if (!node) return false;
            const Vector3 value = t >= 1.0f ? r.to : r.from + (r.to - r.from) * eased;
            if (r.kind == Kind::Move)
                node->SetPosition(value);
            else
                node->SetLocalScale(value);
            return true;
        }
    }
    return true;
}

void TweenManager::Finish(uint32_t index, bool complete) {
    PLATFORM_ASSERT(index < _records.size() && _records[index].active, "a tween finished twice");
    PLATFORM_ASSERT(_playing > 0, "more tweens finished than were started");
    Record& r = _records[index];
    // The completion is taken out first and run last, when the record is already closed. The
    // callback can then start or kill tweens, and its own handle no longer counts as playing.
    std::function<void()> onComplete = std::move(r.onComplete);
    r.onComplete = nullptr;
    if (r.updating == 0) r.onUpdate = nullptr;
    r.target.Reset();
    r.active = false;
    ++r.generation;
    _released.push_back(index);
    --_playing;
    if (complete && onComplete) onComplete();
}

// A handle that no longer plays is ignored. Without `complete` the value stays where it is and no
// completion runs; with it the end value is applied first.
void TweenManager::Kill(TweenHandle handle, bool complete) {
    if (!Find(handle)) return;
    const uint32_t index = handle.id - 1;
    if (complete) {
        // A node that is gone takes its tween with it quietly, completion included.
        complete = Apply(index, 1.0f);
        if (!Find(handle)) return;  // the update callback killed it already
    }
    Finish(index, complete);
}

void TweenManager::KillAll() {
    // Finish leaves `_order` alone, so looping over it is fine. It may still list tweens that
    // ended since the last pass, hence the check.
    for (uint32_t index : _order)
        if (_records[index].active) Finish(index, false);
}

void TweenManager::OnAnimate(float, float) {
    // Tweens started by a callback during this pass wait for the next frame.
    const size_t count = _order.size();
    // Looping by index matters: a callback may append to `_order` and make it reallocate. Entries
    // below `count` keep their places, as nothing is erased until the loop is over.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = _order[i];
        Record& r = _records[index];
        if (!r.active) continue;
        const uint32_t generation = r.generation;
        const double elapsed = Now(r.clock) - r.start;
        const double duration = r.duration;

        if (r.yoyo) {
            // Without a length there is no phase to compute, since it would divide by zero. Such a
            // tween is held at its end value until it is killed.
            if (duration <= 0) {
                if (!Apply(index, 1.0f)) Finish(index, false);
                continue;
            }
            // One round trip lasts two durations. With a duration of 2, an elapsed 5 gives phase
            // 0.5 on the way out, and 7 gives 1.5, which is t = 0.5 on the way back. It repeats
            // until killed or its node is gone, so the completion runs only through Kill.
            const double phase = std::fmod(std::max(0.0, elapsed), 2.0 * duration) / duration;
            const float t = static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
            if (!Apply(index, t)) Finish(index, false);
            continue;
        }

        const bool done = elapsed + kTimeTolerance >= duration;
        const float t = done ? 1.0f : static_cast<float>(elapsed / duration);
        if (!Apply(index, t)) {
            // The generation shows that the slot still belongs to the tween this step began with,
            // so it is not finished twice.
            if (_records[index].generation == generation) Finish(index, false);
            continue;
        }
        // The update callback may have killed this tween itself.
        if (done && _records[index].active && _records[index].generation == generation) Finish(index, true);
    }

    // Drop ended records from the order; only now may their slots be handed out again, so a slot is
    // never listed twice.
    if (!_released.empty()) {
        _order.erase(
            std::remove_if(_order.begin(), _order.end(), [this](uint32_t i) { return !_records[i].active; }),
            _order.end());
        // Slots of tweens killed between frames also wait for this point; until then Add uses
        // other free slots or new records.
        _free.insert(_free.end(), _released.begin(), _released.end());
        _released.clear();
    }
}

}  // namespace Platform
