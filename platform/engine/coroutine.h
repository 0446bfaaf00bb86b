// The standard coroutine types under one name: from <coroutine>, or from the experimental header of
// a standard library that predates it (the browser build's libc++ 13).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace Platform::Coroutine {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace Platform::Coroutine
#else
#include <experimental/coroutine>
namespace Platform::Coroutine {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace Platform::Coroutine
#endif
