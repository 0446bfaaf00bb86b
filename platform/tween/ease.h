// Easing curves of the tween manager: progress 0..1 in, eased progress 0..1 out.
#pragma once

namespace Platform {

enum class Ease {
    Linear,
    OutQuad,  // the default: fast start, gentle arrival, 1 - (1 - t)^2
};

float ApplyEase(Ease ease, float t);

}  // namespace Platform
