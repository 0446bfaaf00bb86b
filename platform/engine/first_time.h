// FirstTimeInEngine<Tag>(): true the first time it is asked for Tag in the running engine.
#pragma once

#include "platform/engine/engine.h"

namespace Platform {

// For warnings about how an engine was set up: written once per engine, so a second engine (a test,
// a restart) set up the same way is told too. With no engine running every call is a first.
template <class Tag>
bool FirstTimeInEngine() {
    struct Asked {
        bool value = false;
    };
    Engine* engine = Engine::Current();
    if (!engine) return true;
    bool& asked = engine->Owned<Asked>().value;
    if (asked) return false;
    asked = true;
    return true;
}

}  // namespace Platform
