// MonoHelpers: the singleton's creation and removal.
#include "tessel/time/mono_helpers.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"

namespace Tessel {

MonoHelpers* MonoHelpers::_instance = nullptr;

void MonoHelpers::Awake() {
    if (_instance && _instance != this) {
        GetNode().SetActive(false);
        Platform::Destroy(&GetNode());
        return;
    }
    _instance = this;
    Platform::DontDestroyOnLoad(GetNode());
}

void MonoHelpers::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace Tessel
