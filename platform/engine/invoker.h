// Delayed and repeating calls by name on the game clock, owned by components.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"

namespace Platform {

class Component;

class Invoker {
public:
    void Add(Component& owner, std::string_view name, double dueTime, float repeatRate,
             std::function<void()> call);
    void Cancel(const Component& owner);
    void Cancel(const Component& owner, std::string_view name);
    bool IsPending(const Component& owner, std::string_view name) const;
    // Runs every call that is due at `now`; a repeating call is rescheduled by its rate.
    void Run(double now);
    size_t PendingCount() const;

private:
    struct Entry {
        ObjectHandle owner;
        std::string name;
        double due;
        float repeatRate;  // <= 0: once
        std::function<void()> call;
        bool cancelled;
    };
    std::vector<Entry> _entries;
    size_t _cancelled = 0;
};

}  // namespace Platform
