// Empty virtual handlers for the frame-loop baseline.
#include "bench/engine/virtual_loop.h"

namespace Bench {
namespace {
class EmptyUpdatable : public Updatable {
public:
    void Update() override {}
};
}  // namespace

std::vector<std::unique_ptr<Updatable>> MakeUpdatables(int count) {
    std::vector<std::unique_ptr<Updatable>> items;
    for (int i = 0; i < count; ++i) items.push_back(std::make_unique<EmptyUpdatable>());
    return items;
}

}  // namespace Bench
