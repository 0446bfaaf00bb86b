// PLATFORM_ASSERT: a broken invariant stops the program with its message, its condition and its place.
#pragma once

namespace Platform {

// What one failed assertion knows about itself.
struct AssertFailure {
    const char* file;
    int line;
    const char* condition;
    const char* message;
};

// Called for every failed assertion. The default prints one line to stderr. A test or a tool may
// install its own (to throw, to record before a crash report, to print elsewhere); if it returns, the
// program aborts, since the code after a broken invariant has nothing sound to do.
using AssertHandler = void (*)(const AssertFailure& failure);

// Installs `handler` (nullptr: the default) and returns the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);

// Calls the installed handler, then aborts.
[[noreturn]] void FailAssert(const char* file, int line, const char* condition, const char* message);

}  // namespace Platform

// On in debug builds and in builds that ask for it (SNOWFIGHT_ASSERTS); free otherwise: the condition
// is neither evaluated nor may it have effects the program relies on.
#if !defined(NDEBUG) || defined(SNOWFIGHT_ASSERTS)
#define PLATFORM_ASSERTS_ENABLED 1
#define PLATFORM_ASSERT(condition, message)                                  \
    do {                                                                     \
        if (!(condition)) [[unlikely]]                                       \
            ::Platform::FailAssert(__FILE__, __LINE__, #condition, message); \
    } while (0)
#else
#define PLATFORM_ASSERTS_ENABLED 0
#define PLATFORM_ASSERT(condition, message) \
    do {                                    \
        (void)sizeof(condition);            \
        (void)sizeof(message);              \
    } while (0)
#endif
