// Multicast events: handlers run in subscription order, each raise seeing the subscribers of its start.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

// Identity of a handler, so the same target and method can be removed again.
struct HandlerId {
    const void* target = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    uint64_t token = 0;  // for lambdas: a number handed out at subscription
    bool operator==(const HandlerId& o) const {
        return target == o.target && token == o.token && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
};

// Everything runs on the main thread, so the list is plain. A raise calls the handlers that were
// subscribed when it began: one added meanwhile waits for the next raise, and one removed meanwhile
// is still called by the raises already running (its removal is applied when the last of them ends).
// An event destroyed by one of its own handlers hands its handlers to the running raise, which calls
// the rest of them and frees them when it ends.
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        if (!_innermost) return;
        RaiseFrame* outermost = _innermost;
        while (outermost->outer) outermost = outermost->outer;
        outermost->orphans = std::move(_handlers);
        for (RaiseFrame* f = _innermost; f; f = f->outer) {
            f->list = &outermost->orphans;
            f->eventGone = true;
        }
    }

    // Subscribes a member function; Unsubscribe with the same object and method removes it.
    template <class T>
    void Subscribe(T* target, void (T::*method)(Args...)) {
        Add(IdOf(target, method), [target, method](Args... args) { (target->*method)(args...); });
    }
    template <class T>
    void Unsubscribe(T* target, void (T::*method)(Args...)) {
        Remove(IdOf(target, method));
    }

    // Subscribes any callable; the returned id removes it.
    HandlerId Subscribe(Function fn) {
        HandlerId id;
        id.token = NextToken();
        Add(id, std::move(fn));
        return id;
    }
    void Unsubscribe(const HandlerId& id) { Remove(id); }

    void Raise(Args... args) const {
        if (_handlers.empty()) return;
        RaiseFrame frame(*this);
        const size_t count = _handlers.size();
        for (size_t i = 0; i < count; ++i) {
            // Indexed afresh each time: a handler may subscribe and grow the list; the handlers
            // themselves never move.
            Handler& h = *(*frame.list)[i];
            if (h.removedAt == 0 || h.removedAt > frame.startedAt) h.fn(args...);
        }
    }
    bool HasSubscribers() const { return SubscriberCount() > 0; }
    size_t SubscriberCount() const { return _handlers.size() - _pendingRemovals; }
    void Clear() {
        if (!_innermost) {
            _handlers.clear();
            return;
        }
        for (auto& h : _handlers)
            if (h->removedAt == 0) MarkRemoved(*h);
    }

private:
    struct Handler {
        HandlerId id;
        Function fn;
        uint64_t removedAt = 0;  // the removal's number while a raise defers it; 0: subscribed
    };
    using List = std::vector<std::unique_ptr<Handler>>;
    // One running Raise, on its stack; nested raises link outwards. Leaving it (also by an exception)
    // unlinks it and, for the outermost, applies the removals it deferred.
    struct RaiseFrame {
        explicit RaiseFrame(const Event& e)
            : event(&e), list(&e._handlers), outer(e._innermost), startedAt(e._removals) {
            e._innermost = this;
        }
        ~RaiseFrame() {
            if (eventGone) return;  // the orphaned handlers go with the outermost frame
            event->_innermost = outer;
            if (!outer && event->_pendingRemovals > 0) {
                std::erase_if(event->_handlers,
                              [](const std::unique_ptr<Handler>& h) { return h->removedAt != 0; });
                event->_pendingRemovals = 0;
            }
        }
        RaiseFrame(const RaiseFrame&) = delete;
        RaiseFrame& operator=(const RaiseFrame&) = delete;

        const Event* event;
        const List* list;
        RaiseFrame* outer;
        uint64_t startedAt;
        bool eventGone = false;
        List orphans;  // the handlers of an event destroyed during the raise (outermost frame only)
    };

    template <class T, class M>
    static HandlerId IdOf(T* target, M method) {
        static_assert(sizeof(M) <= sizeof(HandlerId::method));
        HandlerId id;
        id.target = target;
        std::memcpy(id.method, &method, sizeof(M));
        return id;
    }
    static uint64_t NextToken() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }

    void Add(const HandlerId& id, Function fn) {
        auto handler = std::make_unique<Handler>();
        handler->id = id;
        handler->fn = std::move(fn);
        _handlers.push_back(std::move(handler));
    }
    // Removes the most recent subscription with this identity; unknown identities are ignored.
    void Remove(const HandlerId& id) {
        for (size_t i = _handlers.size(); i-- > 0;) {
            Handler& h = *_handlers[i];
            if (h.removedAt != 0 || !(h.id == id)) continue;
            if (_innermost)
                MarkRemoved(h);
            else
                _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
    void MarkRemoved(Handler& h) {
        h.removedAt = ++_removals;
        ++_pendingRemovals;
    }

    mutable List _handlers;
    mutable RaiseFrame* _innermost = nullptr;
    mutable uint64_t _removals = 0;  // counts deferred removals, so a raise knows which came after it
    mutable size_t _pendingRemovals = 0;
};

}  // namespace Platform
