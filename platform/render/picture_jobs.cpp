// PictureJobs: one short-lived thread per painting (a start paints a handful, later frames one at a
// time), so nothing waits for a pool nobody else needs; the browser build paints on the caller's thread.
#include "platform/render/picture_jobs.h"

#include <algorithm>

#include "platform/engine/beside.h"

namespace Platform {

PictureJobs::~PictureJobs() {
    for (auto& job : _jobs)
        if (job.second.valid()) job.second.wait();
}

void PictureJobs::Start(uint32_t id, Painting painting) {
    _jobs.emplace_back(id, StartBeside(std::move(painting)));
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
