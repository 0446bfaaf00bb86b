// PLATFORM_ASSERT: a programming error stops the program with the failed condition and its place.
#pragma once

#include <cstdio>
#include <cstdlib>

// On in debug builds and in builds that ask for it (SNOWFIGHT_ASSERTS); free otherwise.
#if !defined(NDEBUG) || defined(SNOWFIGHT_ASSERTS)
#define PLATFORM_ASSERTS_ENABLED 1
#define PLATFORM_ASSERT(condition)                                                                 \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: assertion failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
#else
#define PLATFORM_ASSERTS_ENABLED 0
#define PLATFORM_ASSERT(condition) \
    do {                           \
        (void)sizeof(condition);   \
    } while (0)
#endif
