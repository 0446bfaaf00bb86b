// PackPictures: a skyline packer; each picture goes where its top ends lowest, so rows of short
// pictures fill the room beside tall ones.
#include "platform/render/atlas_packer.h"

#include <algorithm>

namespace Platform {
namespace {

// The top edge of what is packed so far: runs of columns [x, x + width) filled down to `y`.
struct Run {
    int x, width, y;
};

class Skyline {
public:
    explicit Skyline(int width) : _width(width) { _runs.push_back({0, width, 0}); }

    // The lowest place for a w x h box whose top stays within `limit`; false when none is.
    bool Find(int w, int h, int limit, int& bestX, int& bestY) const {
        int bestBottom = 0, bestWaste = 0;
        bool found = false;
        for (size_t i = 0; i < _runs.size(); ++i) {
            const int x = _runs[i].x;
            if (x + w > _width) break;
            int y = 0;
            for (size_t j = i; j < _runs.size() && _runs[j].x < x + w; ++j) y = std::max(y, _runs[j].y);
            if (y + h > limit) continue;
            int waste = 0;
            for (size_t j = i; j < _runs.size() && _runs[j].x < x + w; ++j)
                waste += (std::min(_runs[j].x + _runs[j].width, x + w) - _runs[j].x) * (y - _runs[j].y);
            if (!found || y + h < bestBottom || (y + h == bestBottom && waste < bestWaste)) {
                found = true;
                bestBottom = y + h;
                bestWaste = waste;
                bestX = x;
                bestY = y;
            }
        }
        return found;
    }

    void Add(int x, int y, int w, int h) {
        std::vector<Run> next;
        next.reserve(_runs.size() + 2);
        for (const Run& r : _runs) {
            if (r.x + r.width <= x || r.x >= x + w) {
                next.push_back(r);
                continue;
            }
            if (r.x < x) next.push_back({r.x, x - r.x, r.y});
            if (r.x + r.width > x + w) next.push_back({x + w, r.x + r.width - x - w, r.y});
        }
        next.push_back({x, w, y + h});
        std::sort(next.begin(), next.end(), [](const Run& a, const Run& b) { return a.x < b.x; });
        _runs.clear();
        for (const Run& r : next) {
            if (!_runs.empty() && _runs.back().y == r.y) {
                _runs.back().width += r.width;
            } else {
                _runs.push_back(r);
            }
        }
    }

    int Height() const {
        int h = 0;
        for (const Run& r : _runs) h = std::max(h, r.y);
        return h;
    }
    // Up to the right edge of what is packed: a page that holds little is no wider than that.
    int UsedWidth() const {
        int w = 0;
        for (const Run& r : _runs)
            if (r.y > 0) w = std::max(w, r.x + r.width);
        return w;
    }

private:
    int _width;
    std::vector<Run> _runs;
};

// Packs the pictures `run` (indices into sizes) onto new pages appended to `pages`.
void PackAll(std::span<const PictureSize> sizes, std::vector<size_t> run, std::vector<AtlasPage>& pages,
             std::vector<PicturePlace>& places) {
    // Tallest first, then widest: the skyline stays flat and little room is left under it.
    std::stable_sort(run.begin(), run.end(), [&](size_t a, size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    std::vector<Skyline> skylines;
    std::vector<int> shared;  // the pages packed together, by index into pages
    constexpr int kBorders = 2 * kAtlasBorder;
    for (size_t i : run) {
        const int w = std::max(1, sizes[i].width) + kBorders, h = std::max(1, sizes[i].height) + kBorders;
        if (w > kAtlasPageWidth || h > kAtlasPageHeight) {
            places[i] = {static_cast<int>(pages.size()), kAtlasBorder, kAtlasBorder};
            pages.push_back({w, h});
            continue;
        }
        int x = 0, y = 0;
        bool placed = false;
        for (size_t s = 0; s < skylines.size() && !placed; ++s) {
            if (!skylines[s].Find(w, h, kAtlasPageHeight, x, y)) continue;
            skylines[s].Add(x, y, w, h);
            places[i] = {shared[s], x + kAtlasBorder, y + kAtlasBorder};
            placed = true;
        }
        if (placed) continue;
        skylines.emplace_back(kAtlasPageWidth);
        shared.push_back(static_cast<int>(pages.size()));
        pages.push_back({kAtlasPageWidth, 0});
        skylines.back().Add(0, 0, w, h);
        places[i] = {shared.back(), kAtlasBorder, kAtlasBorder};
    }
    for (size_t s = 0; s < skylines.size(); ++s)
        pages[static_cast<size_t>(shared[s])] = {skylines[s].UsedWidth(), skylines[s].Height()};
}

}  // namespace

std::vector<AtlasPage> PackPictures(std::span<const PictureSize> sizes, std::vector<PicturePlace>& places) {
    places.assign(sizes.size(), {});
    std::vector<AtlasPage> pages;
    std::vector<size_t> all(sizes.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    PackAll(sizes, std::move(all), pages, places);
    return pages;
}

}  // namespace Platform
