// The program's start, for whole-game tests.
#include "tests/e2e/program_game_boot.h"

#include <unistd.h>

#include <atomic>

#include "app/engine_setup.h"
#include "game/scene/game_scene.h"
#include "platform/input/pointer_input.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/ui_system.h"
#include "tessel/boot/init_scene.h"

namespace E2E {

void ProgramBootFixture::SetUp() {
    EngineFixture::SetUp();
    // The process id keeps parallel test processes apart, and the counter keeps tests within one
    // process apart.
    static std::atomic<int> counter{0};
    _dataFolder = std::filesystem::temp_directory_path() /
                  ("snowfight-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A folder left by an earlier process with the same id would bring its save into this test, so
    // it is emptied first.
    std::filesystem::remove_all(_dataFolder);
    std::filesystem::create_directories(_dataFolder);
}

void ProgramBootFixture::TearDown() {
    // The finger was built on the engine's PointerInput, so it goes before the base fixture's
    // teardown.
    _finger.reset();
    EngineFixture::TearDown();
    // With an error code remove_all reports a failure instead of throwing, so a folder that can't
    // be deleted doesn't fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(_dataFolder, ignored);
}

void ProgramBootFixture::Boot(int width, int height, bool headless,
                              std::unique_ptr<Platform::AudioBackend> soundOutput) {
    App::AddSystems(engine(), headless, width, height, std::move(soundOutput));
    // Both scenes are registered before the load, which asks for the first by name.
    Tessel::RegisterInitScene(engine(), _dataFolder);
    Game::RegisterGameScene(engine());
    engine().LoadScene("InitScene");
    _finger = std::make_unique<Platform::PointerScript>(*engine().GetSystem<Platform::PointerInput>());
}

bool ProgramBootFixture::WaitForTapToStart(float seconds) {
    for (float t = 0; t < seconds; t += Testing::kFrame) {
        // The tick comes before the look, so a level already waiting still costs one frame; the
        // instance may be null in early frames.
        Tick();
        const Game::GameController* game = Game::GameController::Instance();
        if (game && game->GetGameState() == Game::GameState::TapToStart) return true;
    }
    return false;
}

void ProgramBootFixture::Click(const Platform::Component& widget) {
    // ScreenRect is read just below, so pending layout changes have to be settled first.
    if (Platform::UiSystem* ui = Platform::UiSystem::Current()) ui->Layout();
    const auto* rect = widget.GetNode().GetComponent<Platform::RectNode>();
    ASSERT_NE(rect, nullptr);
    const Platform::Vector2 at = rect->ScreenRect().Center();
    _finger->InjectPress(at);
    // A frame passes between press and release, so the game sees them as two separate steps.
    Tick();
    _finger->InjectRelease(at);
    Tick();
}

Platform::Vector2 ProgramBootFixture::ScreenOf(const Platform::Vector3& world) {
    const Platform::Camera* camera = Platform::Camera::Main();
    // With no main camera the answer is the screen's origin, not a failure.
    const Platform::Vector3 screen = camera ? camera->WorldToScreenPoint(world) : Platform::Vector3(0.0f);
    return {screen.x, screen.y};
}

}  // namespace E2E
