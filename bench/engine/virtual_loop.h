// The baseline's objects: a virtual per-frame call defined in another translation unit, so the
// compiler cannot see through it any more than it can through a component's.
#pragma once

#include <memory>
#include <vector>

namespace Bench {

class Updatable {
public:
    virtual ~Updatable() = default;
    virtual void Update() = 0;
};

std::vector<std::unique_ptr<Updatable>> MakeUpdatables(int count);

}  // namespace Bench
