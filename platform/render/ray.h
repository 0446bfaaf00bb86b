// Ray: an origin and a unit direction, as the camera builds them through screen points.
#pragma once

#include "platform/engine/math.h"

namespace Platform {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Platform
