// Browser haptics: the three requests as short patterns handed to navigator.vibrate.
#include "platform/haptics/browser_haptics.h"

#include <emscripten/emscripten.h>

namespace Platform {
namespace {

// clang-format off
EM_JS(void, snowfight_vibrate, (const int* pattern, int count), {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return;
    // Before the first touch the browser refuses, and says so on the console.
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    var steps = [];
    for (var i = 0; i < count; ++i) steps.push(HEAP32[(pattern >> 2) + i]);
    navigator.vibrate(steps.length === 1 ? steps[0] : steps);
});
// clang-format on

template <int N>
void Vibrate(const int (&pattern)[N]) {
    // N is deduced from the array, so the count handed over matches the pattern. The script gets a
    // byte address and shifts it right by two to index HEAP32, which holds four-byte ints, and it
    // copies the values out before the call returns.
    snowfight_vibrate(pattern, N);
}

class BrowserHaptics final : public HapticsBackend {
public:
    void Impact(HapticStrength strength) override {
        // One entry is a single buzz, which the script passes as a plain number: Medium gives 20.
        static const int light[] = {10}, medium[] = {20}, heavy[] = {35};
        switch (strength) {
            case HapticStrength::Light:
                Vibrate(light);
                break;
            case HapticStrength::Medium:
                Vibrate(medium);
                break;
            case HapticStrength::Heavy:
                Vibrate(heavy);
                break;
        }
    }
    void Notification(HapticKind kind) override {
        // Entries alternate buzz and rest, starting with a buzz: warning is 30 ms on, 60 off, 30
        // on, 120 ms in all. An odd count makes the pattern end on a buzz.
        static const int success[] = {15, 60, 15}, warning[] = {30, 60, 30}, error[] = {40, 50, 40, 50, 40};
        switch (kind) {
            case HapticKind::Success:
                Vibrate(success);
                break;
            case HapticKind::Warning:
                Vibrate(warning);
                break;
            case HapticKind::Error:
                Vibrate(error);
                break;
        }
    }
    void Selection() override {
        static const int tick[] = {5};
        Vibrate(tick);
    }
};

}  // namespace

// The caller owns the result. The backend keeps no state, since its patterns are static constants.
std::unique_ptr<HapticsBackend> CreateBrowserHaptics() {
    return std::make_unique<BrowserHaptics>();
}

}  // namespace Platform
