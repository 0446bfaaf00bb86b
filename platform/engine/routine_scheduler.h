// Runs the routines started on components and resumes each when its wait is over.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace Platform {

class Component;
struct Clocks;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(uint64_t id);
    void StopAll(const Component& owner);
    bool IsRunning(uint64_t id) const;
    // Frame stage 5 (frames, seconds, conditions) and stage 6 (end of frame).
    void ResumeFrameWaits(const Clocks& clocks);
    void ResumeEndOfFrame();
    size_t RunningCount() const;

private:
    struct Entry {
        uint64_t id;
        ObjectHandle owner;
        Routine::Handle top;
        bool stopped;
    };
    bool Advance(Entry& entry);  // resumes the innermost routine; false when the whole routine ended
    template <class IsDueNow>
    void ResumeWhere(IsDueNow isDue);
    void Sweep();
    static void DestroyChain(Routine::Handle top);

    std::vector<Entry> _entries;
    uint64_t _nextId = 1;
    int _running = 0;  // nesting of resumptions in progress, so stops inside them are deferred
    bool _needsSweep = false;
};

}  // namespace Platform
