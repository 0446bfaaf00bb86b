// PictureJobs: one short-lived thread per painting (a start paints a handful, later frames one at a
// time), so nothing waits for a pool nobody else needs; the browser build paints on the caller's thread.
#include "platform/render/picture_jobs.h"

#include <algorithm>
#include <system_error>

namespace Platform {

PictureJobs::~PictureJobs() {
    for (auto& job : _jobs)
        if (job.second.valid()) job.second.wait();
}

void PictureJobs::Start(uint32_t id, Painting painting) {
#if defined(__EMSCRIPTEN__)
    // Without -pthread a thread cannot start at all.
    _jobs.emplace_back(id, std::async(std::launch::deferred, std::move(painting)));
#else
    try {
        _jobs.emplace_back(id, std::async(std::launch::async, painting));
    } catch (const std::system_error&) {
        // No thread to be had (the system's limit): painted where the pixels are wanted, as before.
        _jobs.emplace_back(id, std::async(std::launch::deferred, std::move(painting)));
    }
#endif
}

bool PictureJobs::Running(uint32_t id) const {
    return std::any_of(_jobs.begin(), _jobs.end(), [id](const auto& job) { return job.first == id; });
}

std::vector<uint8_t> PictureJobs::Take(uint32_t id) {
    auto it = std::find_if(_jobs.begin(), _jobs.end(), [id](const auto& job) { return job.first == id; });
    std::vector<uint8_t> pixels = it->second.get();
    _jobs.erase(it);
    return pixels;
}

}  // namespace Platform
