// RoutineScheduler: resumes routines whose wait is over, innermost nested routine first.
#include "platform/engine/routine_scheduler.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/time.h"

namespace Platform {
namespace {
// The innermost routine holds the current wait, since Routine::await_suspend sets the outer one's
// to None. Due checks and resumptions therefore go through the leaf.
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

bool IsDue(const Routine::promise_type& p, const Clocks& clocks) {
    switch (p.wait) {
        case RoutineWait::None:
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::EndOfFrame:
            return false;
        case RoutineWait::GameSeconds:
            // A WaitForSeconds(2) begun at game time 10 set resumeAt to 12, so it is due from the
            // first pass whose time is at least 12.
            return clocks.time >= p.resumeAt;
        case RoutineWait::RealSeconds:
            return clocks.realtimeSinceStartup >= p.resumeAt;
        case RoutineWait::Until:
            return !p.condition || p.condition();
    }
    return false;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries) DestroyChain(e.top);
}

void RoutineScheduler::DestroyChain(Routine::Handle top) {
    if (!top) return;
    // Read before the destroy, because the promise that holds it lives in top's frame. The child
    // needs its own destroy: awaiting it emptied the Routine object that owned it.
    Routine::Handle child = top.promise().child;
    top.destroy();
    DestroyChain(child);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    owner._everRoutined = true;
    const uint64_t id = _nextId++;
    _entries.push_back({id, owner.Handle(), h, false});
    // First step runs within this call.
    Entry& entry = _entries.back();
    // While _running is above zero, Stop and StopAll only mark entries, so a routine that stops
    // itself in its first step does not have its frame destroyed under it.
    ++_running;
    Routine::Handle top = entry.top;
    top.resume();
    --_running;
    // The vector may have grown during the step: find the entry again by id.
    auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it != _entries.end() && Leaf(it->top).done() && !it->top.promise().child) {
        it->stopped = true;
        _needsSweep = true;
    }
    if (_running == 0 && _needsSweep) Sweep();
    // The handle is empty when the first step already ended the routine or stopped it.
    return IsRunning(id) ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineScheduler::Stop(uint64_t id) {
    for (auto& e : _entries)
        if (e.id == id && !e.stopped) {
            e.stopped = true;
            _needsSweep = true;
        }
    if (_running == 0 && _needsSweep) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    // Start sets this flag and nothing here clears it, so it only spares the scan for components
    // that never started a routine.
    if (!owner._everRoutined) return;
    for (auto& e : _entries)
        if (e.owner == owner.Handle() && !e.stopped) {
            e.stopped = true;
            _needsSweep = true;
        }
    if (_running == 0 && _needsSweep) Sweep();
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [id](const Entry& e) { return e.id == id && !e.stopped; });
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

// Resumes the leaf, and each time a nested routine finishes, unlinks it from its parent, frees it
// and resumes the parent within the same call. The top has no parent, so its end returns false
// with its frame kept for Sweep.
bool RoutineScheduler::Advance(Entry& entry) {
    Routine::Handle leaf = Leaf(entry.top);
    leaf.resume();
    // A finished inner routine hands control back to the one that awaited it, at once.
    while (leaf.done()) {
        Routine::Handle parent = leaf.promise().parent;
        if (!parent) return false;
        parent.promise().child = {};
        leaf.destroy();
        leaf = parent;
        leaf.resume();
        // The resumed parent may have awaited another routine, so the innermost one is looked up
        // again before the next test of done.
        leaf = Leaf(leaf);
    }
    return true;
}

template <class IsDueNow>
void RoutineScheduler::ResumeWhere(IsDueNow isDue) {
    // Routines started during the pass wait for the next one: only the entries present now are seen.
    const size_t count = _entries.size();
    ++_running;
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].stopped) continue;
        // A routine whose owner was destroyed since the last pass is marked here instead of being
        // resumed.
        if (!ObjectTable::Resolve(_entries[i].owner)) {
            _entries[i].stopped = true;
            _needsSweep = true;
            continue;
        }
        if (!isDue(Leaf(_entries[i].top).promise())) continue;
        Entry copy = _entries[i];  // Advance may start routines and grow the vector
        if (!Advance(copy)) {
            _entries[i].stopped = true;
            _needsSweep = true;
        }
    }
    --_running;
    if (_needsSweep) Sweep();
}

void RoutineScheduler::ResumeFrameWaits(const Clocks& clocks) {
    ResumeWhere([&clocks](const Routine::promise_type& p) { return IsDue(p, clocks); });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([](const Routine::promise_type& p) { return p.wait == RoutineWait::EndOfFrame; });
}

void RoutineScheduler::Sweep() {
    _needsSweep = false;
    // An Entry holds a bare handle, so erasing it alone would leave the coroutine frames
    // allocated; they are destroyed first.
    for (auto& e : _entries)
        if (e.stopped) DestroyChain(e.top);
    std::erase_if(_entries, [](const Entry& e) { return e.stopped; });
}

}  // namespace Platform
