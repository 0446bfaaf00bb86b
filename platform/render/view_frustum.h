// View frustum: the six planes of a view-projection, and whether a mesh's box can show inside them.
#pragma once

#include <array>

#include "platform/engine/math.h"

namespace Platform {

class ViewFrustum {
public:
    explicit ViewFrustum(const Matrix4& viewProjection);

    // False only when the box (centre and half extents in the model's space, placed by `model`)
    // lies wholly outside one plane: a box that merely might show is kept.
    bool MaySee(const Matrix4& model, const Vector3& centre, const Vector3& extents) const;

private:
    std::array<Vector4, 6> _planes{};  // inside where dot(xyz, p) + w >= 0
};

}  // namespace Platform
