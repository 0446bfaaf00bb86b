// Easing curves of the tween manager.
#include "platform/tween/ease.h"

namespace Platform {

float ApplyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
    }
    return t;
}

}  // namespace Platform
