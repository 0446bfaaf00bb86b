// The engine's log: error, warning and info lines to stderr, or to a capture that tests read.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Safe to call from any thread: the SDKs' notification threads log too.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Lines below this level are dropped before they reach a sink. Default: Info.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    // While alive, this thread's lines are dropped: for work done again whose every line was said the
    // first time (an asset read again after it was unloaded).
    class Hush {
    public:
        Hush();
        ~Hush();
        Hush(const Hush&) = delete;
        Hush& operator=(const Hush&) = delete;
    };
};

// While alive, every log line is recorded here instead of being printed (unless echo is on).
// Captures nest: the newest one receives the lines. Lines may come from any thread; Entries() is for
// reading once the other threads have gone quiet, the other reads lock.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    friend class Log;
    std::vector<LogEntry> _entries;
    LogCapture* _previous = nullptr;
    bool _echo = false;
};

}  // namespace Platform
