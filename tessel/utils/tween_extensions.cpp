// TweenExtensions: the guarded stop through the tween manager.
#include "tessel/utils/tween_extensions.h"

#include "platform/tween/tweens.h"

namespace Tessel {

bool TweenExtensions::KillIfPlaying(Platform::TweenHandle tween, bool complete) {
    if (tween.IsEmpty() || !Platform::Tweens::IsPlaying(tween)) return false;
    Platform::Tweens::Kill(tween, complete);
    return true;
}

}  // namespace Tessel
