// Local analytics back-end: a worker thread appends each progression event as a JSON line to a file.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/analytics_sdk.h"

namespace Platform {

class LocalAnalyticsSdk final : public AnalyticsSdk {
public:
    // An empty path writes the events nowhere (said once, at Initialize).
    explicit LocalAnalyticsSdk(std::string filePath);
    ~LocalAnalyticsSdk() override;
    LocalAnalyticsSdk(const LocalAnalyticsSdk&) = delete;
    LocalAnalyticsSdk& operator=(const LocalAnalyticsSdk&) = delete;

    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void ProgressionEvent(ProgressionStatus status, std::string_view label) override;

    // Waits until every queued event is written, then logs the failures the worker met.
    void Flush();
    // Logs (as errors) the write failures the worker met since the last report; returns how many.
    int ReportFailures();
    const std::string& FilePath() const { return _filePath; }

private:
    void Work();
    // Appends the lines to the file; the failure's message, or empty.
    std::string WriteBatch(const std::deque<std::string>& batch) const;

    std::string _filePath;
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
