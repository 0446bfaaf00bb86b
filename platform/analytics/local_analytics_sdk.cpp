// Local analytics back-end: lines are built on the caller's thread and written on the worker's.
#include "platform/analytics/local_analytics_sdk.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/engine/beside.h"
#include "platform/engine/log.h"
#include "platform/engine/utc_clock.h"
#include "platform/json/json.h"

namespace Platform {
namespace {
// Without threads (a browser build) the caller's thread writes each line at once; the file lives in
// memory there, so the write costs no more than queueing it would.
constexpr bool kWriteOnCallersThread = !kBuildHasThreads;
}  // namespace

// Only stores its arguments: no file is opened and no thread runs until Initialize.
LocalAnalyticsSdk::LocalAnalyticsSdk(std::string filePath, int64_t maxBytes)
    : _filePath(std::move(filePath)), _maxBytes(maxBytes) {}

LocalAnalyticsSdk::~LocalAnalyticsSdk() {
    // No worker exists before Initialize, with an empty path or in a build without threads, and
    // joining such a thread would throw.
    if (!_worker.joinable()) return;
    {
        // Set under the mutex, so the worker cannot miss the wake-up between testing its condition
        // and going to sleep.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    // Work returns only once the queue is empty, so events queued before destruction are still
    // attempted. The join must end before the members the worker uses are destroyed.
    _worker.join();
}

void LocalAnalyticsSdk::Initialize() {
    // A second call must not reach the thread assignment below: assigning over a joinable
    // std::thread ends the program.
    if (_initialized) return;
    _initialized = true;
    if (_filePath.empty()) {
        Log::Warning("Analytics: no data folder is known; progression events are not written");
        return;
    }
    if (!kWriteOnCallersThread) _worker = std::thread([this] { Work(); });
    Log::Info("Analytics: local back-end writing to " + _filePath);
}

void LocalAnalyticsSdk::ProgressionEvent(ProgressionStatus status, std::string_view label) {
    // The worker only collects its failures; they are logged here, on the caller's thread, at the
    // next event.
    ReportFailures();
    if (!_initialized) {
        Log::Warning("Analytics: progression event '" + std::string(label) +
                     "' sent before Initialize; dropped");
        return;
    }
    if (_filePath.empty()) return;
    Json line = Json::object();
    line["event"] = "progression";
    line["status"] = std::string(ProgressionStatusName(status));
    line["label"] = std::string(label);
    line["time"] = JsonText::IsoUtc(UtcNow());
    if (kWriteOnCallersThread) {
        // No lock is taken because no worker shares the state in this mode.
        NoteOutcome(WriteBatch({line.dump()}));
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(line.dump());
    }
    // Notified after the lock is released, so the woken worker need not wait for it.
    _wake.notify_one();
}

void LocalAnalyticsSdk::Flush() {
    {
        std::unique_lock lock(_mutex);
        // An empty queue is not enough: the worker empties it before writing, and _busy covers
        // that gap.
        _drained.wait(lock, [this] { return _queue.empty() && !_busy; });
    }
    ReportFailures();
}

int LocalAnalyticsSdk::ReportFailures() {
    std::vector<std::string> failures;
    {
        std::lock_guard lock(_mutex);
        // Swapped out so that logging happens without the mutex, and each failure is reported
        // once.
        failures.swap(_failures);
    }
    for (const std::string& f : failures) Log::Error(f);
    return static_cast<int>(failures.size());
}

// Call with the mutex held when a worker runs. Outcomes of fail, fail, success, fail keep two
// messages, the first and the last.
void LocalAnalyticsSdk::NoteOutcome(std::string failure) {
    const bool failed = !failure.empty();
    if (failed && !_failing)
        _failures.push_back(failure + "; the events are dropped until it can be written again");
    _failing = failed;
}

std::string LocalAnalyticsSdk::WriteBatch(const std::deque<std::string>& batch) const {
    std::string failure;
    size_t bytes = 0;
    // The extra one is the newline. With a bound of 1000, a file of 950 and lines totalling 60
    // give 1010, so the file is moved first.
    for (const std::string& line : batch) bytes += line.size() + 1;
    // Bounded: one full file kept beside the one being written, as the event log keeps its own.
    std::error_code ec;
    const auto size = std::filesystem::file_size(_filePath, ec);
    // A missing file sets ec and is simply created below. An empty one is not moved, so a batch
    // larger than the bound is still written whole.
    if (!ec && size > 0 && static_cast<int64_t>(size + bytes) > _maxBytes)
        std::filesystem::rename(_filePath, _filePath + ".1", ec);
    // Opened per batch, so a file moved away or a folder made writable again is picked up.
    if (std::FILE* file = std::fopen(_filePath.c_str(), "ab")) {
        for (const std::string& line : batch) {
            if (std::fprintf(file, "%s\n", line.c_str()) < 0) {
                failure = "Analytics: could not write an event to " + _filePath + ": " + std::strerror(errno);
                break;
            }
        }
        // Output is buffered, so a full disk may show only at closing. An earlier message is kept,
        // as it names the first cause.
        if (std::fclose(file) != 0 && failure.empty())
            failure = "Analytics: could not write " + _filePath + ": " + std::strerror(errno);
    } else {
        failure = "Analytics: could not open " + _filePath + ": " + std::strerror(errno) + " (" +
                  std::to_string(batch.size()) + " events lost)";
    }
    return failure;
}

void LocalAnalyticsSdk::Work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        // The queue is tested before _stopping, so a stop request still lets the remaining lines
        // go out.
        if (_queue.empty()) {
            if (_stopping) return;
            continue;
        }
        std::deque<std::string> batch;
        batch.swap(_queue);
        _busy = true;
        // The file is written without the lock, so callers can go on queueing during slow disk
        // work.
        lock.unlock();
        std::string failure = WriteBatch(batch);
        lock.lock();
        // Noted before _busy is cleared, so a Flush that wakes finds this batch's failure in its
        // report.
        NoteOutcome(std::move(failure));
        _busy = false;
        if (_queue.empty()) _drained.notify_all();
    }
}

}  // namespace Platform
