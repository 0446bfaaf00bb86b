// Log sinks: stderr by default, the newest LogCapture while one exists.
#include "platform/engine/log.h"

#include <cstdio>
#include <mutex>

namespace Platform {
namespace {
LogCapture* gCapture = nullptr;
LogLevel gMinimum = LogLevel::Info;
// SDK notifications arrive on the SDKs' own threads and may log there (the ads listener does).
std::mutex gMutex;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

namespace {
// One count per thread, so a Hush silences only the thread that made it. Being a count rather than
// a flag, it keeps that thread quiet until the outermost of nested Hushes has ended.
thread_local int tHushes = 0;
}  // namespace

Log::Hush::Hush() {
    ++tHushes;
}
Log::Hush::~Hush() {
    --tHushes;
}

void Log::Write(LogLevel level, std::string_view message) {
    // Read before the lock is taken, since no other thread touches this counter.
    if (tHushes > 0) return;
    std::lock_guard lock(gMutex);
    // The capture comes before the level check: with the minimum at Error it still records an Info
    // line, and with echo on that line is then dropped from stderr.
    if (gCapture) {
        gCapture->_entries.push_back({level, std::string(message)});
        if (!gCapture->_echo) return;
    }
    if (level < gMinimum) return;
    // A string_view need not end in a null character, so its length goes along as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(gMutex);
    gMinimum = level;
}
LogLevel Log::MinimumLevel() {
    std::lock_guard lock(gMutex);
    return gMinimum;
}

LogCapture::LogCapture(bool echo) : _previous(gCapture), _echo(echo) {
    std::lock_guard lock(gMutex);
    gCapture = this;
}
LogCapture::~LogCapture() {
    std::lock_guard lock(gMutex);
    // Brings back the capture that was newest before this one, so nested captures have to end in
    // reverse order of their creation.
    gCapture = _previous;
}

void LogCapture::Clear() {
    std::lock_guard lock(gMutex);
    _entries.clear();
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::lock_guard lock(gMutex);
    // Filled with copies under the lock, so the result stays valid while other threads go on
    // logging.
    std::vector<std::string> out;
    for (const auto& e : _entries)
        if (e.level == level) out.push_back(e.message);
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(gMutex);
    for (const auto& e : _entries)
        if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(gMutex);
    int n = 0;
    for (const auto& e : _entries) n += e.level == level;
    return n;
}

}  // namespace Platform
