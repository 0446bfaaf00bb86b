// Invoker: calls by name that fire on the game clock, once or repeating.
#include "platform/engine/invoker.h"

#include <algorithm>

#include "platform/engine/component.h"

namespace Platform {

void Invoker::Add(Component& owner, std::string_view name, double dueTime, float repeatRate,
                  std::function<void()> call) {
    owner._everInvoked = true;
    _entries.push_back({owner.Handle(), std::string(name), dueTime, repeatRate, std::move(call), false});
}

void Invoker::Cancel(const Component& owner) {
    if (!owner._everInvoked) return;
    for (auto& e : _entries)
        if (!e.cancelled && e.owner == owner.Handle()) {
            e.cancelled = true;
            ++_cancelled;
        }
}

void Invoker::Cancel(const Component& owner, std::string_view name) {
    if (!owner._everInvoked) return;
    for (auto& e : _entries)
        if (!e.cancelled && e.owner == owner.Handle() && e.name == name) {
            e.cancelled = true;
            ++_cancelled;
        }
}

bool Invoker::IsPending(const Component& owner, std::string_view name) const {
    if (!owner._everInvoked) return false;
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner == owner.Handle() && e.name == name;
    });
}

size_t Invoker::PendingCount() const {
    return _entries.size() - _cancelled;
}

void Invoker::Run(double now) {
    // Calls added while running wait for the next frame: only the entries present now are looked at.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].cancelled || _entries[i].due > now) continue;
        if (!ObjectTable::Resolve(_entries[i].owner)) {
            _entries[i].cancelled = true;
            ++_cancelled;
            continue;
        }
        if (_entries[i].repeatRate > 0.0f) {
            _entries[i].due += _entries[i].repeatRate;
            if (_entries[i].due <= now) _entries[i].due = now + _entries[i].repeatRate;
        } else {
            _entries[i].cancelled = true;
            ++_cancelled;
        }
        // The call may add entries (reallocating the vector) or cancel itself: copy nothing, index again.
        auto call = std::move(_entries[i].call);
        call();
        if (!_entries[i].cancelled) _entries[i].call = std::move(call);
    }
    if (_cancelled > 0 && _cancelled * 2 >= _entries.size()) {
        std::erase_if(_entries, [](const Entry& e) { return e.cancelled; });
        _cancelled = 0;
    }
}

}  // namespace Platform
