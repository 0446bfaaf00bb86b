// What the browser build's standard library (libc++ 13) lacks and the engine uses, filled for that
// build only: web/toolchain.cmake includes this ahead of every C++ file. The browser build runs on
// one thread, so the atomic operations below are plain ones.
#pragma once

#include <memory>
#include <utility>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000 && !defined(__EMSCRIPTEN_PTHREADS__)
#include <atomic>

namespace std {

template <class T>
struct atomic<shared_ptr<T>> {
    atomic() noexcept = default;
    atomic(shared_ptr<T> value) noexcept : _value(std::move(value)) {}
    atomic(const atomic&) = delete;
    atomic& operator=(const atomic&) = delete;

    shared_ptr<T> load(memory_order = memory_order_seq_cst) const noexcept { return _value; }
    operator shared_ptr<T>() const noexcept { return _value; }
    void store(shared_ptr<T> value, memory_order = memory_order_seq_cst) noexcept {
        _value = std::move(value);
    }
    void operator=(shared_ptr<T> value) noexcept { _value = std::move(value); }
    shared_ptr<T> exchange(shared_ptr<T> value, memory_order = memory_order_seq_cst) noexcept {
        return std::exchange(_value, std::move(value));
    }
    bool compare_exchange_strong(shared_ptr<T>& expected, shared_ptr<T> desired,
                                 memory_order = memory_order_seq_cst) noexcept {
        if (_value == expected && !_value.owner_before(expected) && !expected.owner_before(_value)) {
            _value = std::move(desired);
            return true;
        }
        expected = _value;
        return false;
    }
    bool compare_exchange_weak(shared_ptr<T>& expected, shared_ptr<T> desired,
                               memory_order order = memory_order_seq_cst) noexcept {
        return compare_exchange_strong(expected, std::move(desired), order);
    }
    bool is_lock_free() const noexcept { return true; }

private:
    shared_ptr<T> _value;
};

}  // namespace std
#endif
