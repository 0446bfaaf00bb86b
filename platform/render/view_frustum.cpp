// View frustum: planes read off the view-projection's rows, boxes tested by their reach along each normal.
#include "platform/render/view_frustum.h"

#include <cmath>

namespace Platform {

ViewFrustum::ViewFrustum(const Matrix4& viewProjection) {
    const Matrix4 t = glm::transpose(viewProjection);  // t[i] is the matrix's row i
    _planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

bool ViewFrustum::MaySee(const Matrix4& model, const Vector3& centre, const Vector3& extents) const {
    const Vector3 c(model * Vector4(centre, 1.0f));
    // The world box round the placed one: each world axis gathers what every model axis adds to it.
    const glm::mat3 axes(model);
    Vector3 e(0.0f);
    for (int i = 0; i < 3; ++i) e += glm::abs(axes[i]) * extents[i];
    for (const Vector4& p : _planes) {
        const Vector3 n(p);
        if (glm::dot(n, c) + p.w + glm::dot(glm::abs(n), e) < 0) return false;
    }
    return true;
}

}  // namespace Platform
