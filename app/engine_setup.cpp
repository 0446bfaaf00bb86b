// The program's engine systems: input first, the renderer last, as the frame order needs.
#include "app/engine_setup.h"

#include <memory>

#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#if defined(__EMSCRIPTEN__)
#include "platform/audio/web/web_audio_backend.h"
#else
#include "platform/audio/sdl/sdl_audio_backend.h"
#endif
#include "platform/engine/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/null/null_backend.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui_system.h"

namespace App {

std::unique_ptr<Platform::AudioBackend> OpenSoundOutput(bool headless) {
    if (headless) return nullptr;
#if defined(__EMSCRIPTEN__)
    return Platform::CreateWebAudioBackend();
#else
    return Platform::OpenSoundOutput();
#endif
}

void AddSystems(Platform::Engine& engine, bool headless, int screenWidth, int screenHeight,
                std::unique_ptr<Platform::AudioBackend> soundOutput) {
    using namespace Platform;
    engine.AddSystem<PointerInput>().SetScreenSize(
        Vector2(static_cast<float>(screenWidth), static_cast<float>(screenHeight)));
    auto& ui = engine.AddSystem<UiSystem>();
    engine.AddSystem<PhysicsWorld>();
    if (soundOutput)
        engine.AddSystem<AudioSystem>(std::move(soundOutput));
    else if (headless)
        engine.AddSystem<AudioSystem>();
    else
        engine.AddSystem<AudioSystem>(App::OpenSoundOutput(false));
    engine.AddSystem<TweenManager>(engine.GetClocks());
    engine.AddSystem<AnimationSystem>();
    auto& renderer = engine.AddSystem<Renderer>(std::make_unique<NullBackend>());
    renderer.SetScreenSize(screenWidth, screenHeight);
    // No window ever comes to a headless program: it keeps no pictures.
    renderer.SetPicturesShown(!headless);
    ui.SetDrawSink(&renderer.UiSink());
    ui.SetTextMeasurer(&renderer.TextMeasurer());
}

}  // namespace App
