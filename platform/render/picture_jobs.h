// PictureJobs: paintings of pictures run side by side on threads of their own while the frame goes on
// drawing, each waited for when its pixels are wanted.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <utility>
#include <vector>

namespace Platform {

class PictureJobs {
public:
    using Painting = std::function<std::vector<uint8_t>()>;

    PictureJobs() { _jobs.reserve(16); }
    PictureJobs(const PictureJobs&) = delete;
    PictureJobs& operator=(const PictureJobs&) = delete;
    // Whatever is still running is waited for: a painting may read what its caller keeps.
    ~PictureJobs();

    // Starts painting texture `id`. The painting runs on another thread, so it may touch nothing but
    // what it holds itself. Where no thread can be had (none can start, or the build has none) it runs
    // when its pixels are taken.
    void Start(uint32_t id, Painting painting);
    bool Running(uint32_t id) const;
    bool Empty() const { return _jobs.empty(); }
    // The pixels of texture `id` (started and not taken yet), once its painting is done.
    std::vector<uint8_t> Take(uint32_t id);
    // The id of the earliest painting started and not taken yet.
    uint32_t First() const { return _jobs.front().first; }

private:
    std::vector<std::pair<uint32_t, std::future<std::vector<uint8_t>>>> _jobs;
};

}  // namespace Platform
