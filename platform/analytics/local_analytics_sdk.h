// Local analytics back-end: a worker thread appends each progression event as a JSON line to a file,
// moving the file to "<name>.1" once it reaches its size bound.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/analytics_sdk.h"

namespace Platform {

class LocalAnalyticsSdk final : public AnalyticsSdk {
public:
    // What one file holds at most before it is moved aside (the one before it is then dropped).
    static constexpr int64_t kDefaultMaxBytes = 256 * 1024;

    // An empty path writes the events nowhere (said once, at Initialize).
    explicit LocalAnalyticsSdk(std::string filePath, int64_t maxBytes = kDefaultMaxBytes);
    ~LocalAnalyticsSdk() override;
    LocalAnalyticsSdk(const LocalAnalyticsSdk&) = delete;
    LocalAnalyticsSdk& operator=(const LocalAnalyticsSdk&) = delete;

    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void ProgressionEvent(ProgressionStatus status, std::string_view label) override;

    // Waits until every queued event is written, then logs the failures the worker met.
    void Flush();
    // Logs (as errors) the write failures the worker met since the last report; returns how many. A
    // failure that goes on (a folder that cannot be written, a full disk) is said once, when it
    // starts; after a batch is written again, the next failure is said again.
    int ReportFailures();
    const std::string& FilePath() const { return _filePath; }

private:
    void Work();
    // Appends the lines to the file (moving a full one aside first); the failure's message, or empty.
    std::string WriteBatch(const std::deque<std::string>& batch) const;
    // Keeps the outcome of a batch for the next report: a failure only when a streak begins.
    void NoteOutcome(std::string failure);

    std::string _filePath;
    int64_t _maxBytes;
    bool _failing = false;  // the last batch failed
    bool _initialized = false;
    std::thread _worker;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _drained;
    std::deque<std::string> _queue;
    std::vector<std::string> _failures;
    bool _busy = false;
    bool _stopping = false;
};

}  // namespace Platform
