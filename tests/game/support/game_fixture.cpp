// The game's test fixture: systems in the program's order, the layers, the screen and the clock.
#include "tests/game/support/game_fixture.h"

#include "game/core/game_layers.h"
#include "platform/ads/ads_sdk.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/utc_clock.h"
#include "platform/input/pointer.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/null/null_backend.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/ui_system.h"

namespace GameTesting {

using namespace Platform;

// Each test gets its own headless engine and plays it through pointer input. SetUp and RestartGame
// both go through AddSystems, which registers the systems, links the UI to the renderer and makes
// the finger from the new pointer system. The input helpers only queue events on that finger, so a
// Tick has to follow before the game can react. The screen size and the set time live in the
// fixture, not in the engine, so they can be applied again after a restart.
void GameFixture::SetUp() {
    EngineFixture::SetUp();
    AddSystems();
    // 22 December 2026, noon UTC.
    SetNow(DateTime(std::chrono::milliseconds(1798027200000LL)));
}

void GameFixture::TearDown() {
    // The finger was made from the engine's PointerInput, so it goes before the engine that holds
    // that system.
    _finger.reset();
    EngineFixture::TearDown();
}

void GameFixture::AddSystems() {
    Engine& e = engine();
    auto& input = e.AddSystem<PointerInput>();
    auto& ui = e.AddSystem<UiSystem>();
    e.AddSystem<PhysicsWorld>();
    e.AddSystem<AudioSystem>();
    e.AddSystem<TweenManager>(e.GetClocks());
    e.AddSystem<AnimationSystem>();
    auto& renderer = e.AddSystem<Renderer>(std::make_unique<NullBackend>());
    // The UI draws and measures its text through the renderer, so both have to be registered
    // before this link.
    ui.SetDrawSink(&renderer.UiSink());
    ui.SetTextMeasurer(&renderer.TextMeasurer());
    Game::DefineGameLayers();
    _finger = std::make_unique<PointerScript>(input);
    // After a restart the fields hold the size the test chose last, so the new systems get that
    // and not the default 540 by 960.
    SetScreen(_width, _height);
}

void GameFixture::RestartGame() {
    _finger.reset();
    Restart();
    AddSystems();
    // The calendar belongs to the engine: the restarted one goes on from where the test left it.
    UtcClock::Set(_now);
}

void GameFixture::SetScreen(int width, int height) {
    _width = width;
    _height = height;
    if (auto* renderer = engine().GetSystem<Renderer>()) renderer->SetScreenSize(width, height);
    if (auto* input = engine().GetSystem<PointerInput>())
        input->SetScreenSize(Vector2(static_cast<float>(width), static_cast<float>(height)));
    // There may be no main camera yet, as when SetUp calls this before a scene exists; the size
    // then goes to the systems alone.
    if (Camera* camera = Camera::Main())
        camera->SetPixelSize(Vector2(static_cast<float>(width), static_cast<float>(height)));
}

void GameFixture::Tap(Vector2 px) {
    Press(px);
    Tick();
    Release(px);
    Tick();
}

void GameFixture::SwipeLeft(const RectNode& pages, float pixels) {
    const Vector2 start = ScreenOf(pages);
    Press(start);
    Tick();
    // The drag takes two moves with a frame after each: for 80 pixels the finger stands 12 and
    // then 80 to the left of the start.
    MoveTo(start - Vector2(12, 0));
    Tick();
    MoveTo(start - Vector2(pixels, 0));
    Tick();
    Release(start - Vector2(pixels, 0));
    Advance(0.5f);
}

void GameFixture::Click(const Component& widget) {
    // A panel shown since the last frame has not been laid out yet.
    if (UiSystem* ui = UiSystem::Current()) ui->Layout();
    const auto* rect = widget.GetNode().GetComponent<RectNode>();
    // A failed assert returns from Click alone: the tap is skipped, but the calling test goes on.
    ASSERT_NE(rect, nullptr) << widget.GetNode().Name() << " is no widget";
    Tap(ScreenOf(*rect));
}

Vector2 GameFixture::ScreenOf(const Vector3& world) {
    const Camera* camera = Camera::Main();
    if (!camera) return Vector2(0.0f);
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

Vector2 GameFixture::ScreenOf(const RectNode& widget) {
    return widget.ScreenRect().Center();
}

void GameFixture::SetNow(DateTime now) {
    _now = now;
    UtcClock::Set(now);
}

}  // namespace GameTesting
