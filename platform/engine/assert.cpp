// The assertion handler: the installed one, and the default that prints the failure's line.
#include "platform/engine/assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace Platform {
namespace {

void PrintFailure(const AssertFailure& failure) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", failure.file, failure.line, failure.message,
                 failure.condition);
    std::fflush(stderr);
}

// Atomic: an assertion may fail on any thread (the audio device's, a sound maker's).
std::atomic<AssertHandler> g_handler{&PrintFailure};

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    return g_handler.exchange(handler ? handler : &PrintFailure);
}

void FailAssert(const char* file, int line, const char* condition, const char* message) {
    g_handler.load()(AssertFailure{file, line, condition, message ? message : ""});
    std::abort();
}

}  // namespace Platform
