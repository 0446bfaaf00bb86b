// Multicast events: handlers run in subscription order; the handler list is swapped atomically.
#pragma once

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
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

template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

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
        const std::shared_ptr<const List> list = _handlers.load();
        if (!list) return;
        for (const auto& h : *list) h.fn(args...);
    }
    bool HasSubscribers() const {
        const auto list = _handlers.load();
        return list && !list->empty();
    }
    size_t SubscriberCount() const {
        const auto list = _handlers.load();
        return list ? list->size() : 0;
    }
    void Clear() { _handlers.store(nullptr); }

private:
    struct Handler {
        HandlerId id;
        Function fn;
    };
    using List = std::vector<Handler>;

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
        auto current = _handlers.load();
        for (;;) {
            auto next = std::make_shared<List>(current ? *current : List{});
            next->push_back({id, fn});
            if (_handlers.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
                return;
        }
    }
    // Removes the most recent subscription with this identity; unknown identities are ignored.
    void Remove(const HandlerId& id) {
        auto current = _handlers.load();
        for (;;) {
            if (!current) return;
            auto next = std::make_shared<List>(*current);
            auto it = next->end();
            while (it != next->begin()) {
                --it;
                if (it->id == id) break;
                if (it == next->begin()) {
                    it = next->end();
                    break;
                }
            }
            if (it == next->end()) return;
            next->erase(it);
            if (_handlers.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
                return;
        }
    }

    std::atomic<std::shared_ptr<const List>> _handlers;
};

}  // namespace Platform
