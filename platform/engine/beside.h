// StartBeside: work run on a thread of its own where the build and the system allow one, otherwise
// when its result is first asked for; the caller holds the same future either way.
#pragma once

#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

namespace Platform {

// Whether this build can start threads at all: the browser build, made without -pthread, cannot
// (starting one there throws).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kBuildHasThreads = false;
#else
inline constexpr bool kBuildHasThreads = true;
#endif

// `work` runs on another thread, so it may touch nothing but what it holds itself.
template <class Work>
std::future<std::invoke_result_t<Work&>> StartBeside(Work work) {
    if constexpr (kBuildHasThreads) {
        try {
            return std::async(std::launch::async, work);
        } catch (const std::system_error&) {
            // No thread to be had (the system's limit): done where its result is wanted.
        }
    }
    return std::async(std::launch::deferred, std::move(work));
}

}  // namespace Platform
