// EngineFixture: builds and tears down the headless engine around each test.
#include "support/engine_fixture.h"

#include <cmath>

#include "platform/storage/prefs.h"

namespace Testing {

// Each test gets its own log, store and engine, built from a fixed seed and the test resources.
Platform::EngineOptions EngineFixture::MakeOptions() {
    Platform::EngineOptions options;
    options.seed = 12345;
    options.resourcesFolder = std::string(SNOWFIGHT_TEST_ASSETS_DIR) + "/Resources";
    return options;
}

void EngineFixture::SetUp() {
    _log = std::make_unique<Platform::LogCapture>();
    _store = std::make_unique<Platform::MemoryStore>();
    _prefs = std::make_unique<Platform::Prefs::Use>(*_store);
    _engine = std::make_unique<Platform::Engine>(MakeOptions());
}

void EngineFixture::TearDown() {
    // The engine goes first, while the store and log it may use still exist.
    _engine.reset();
    _prefs.reset();
    _store.reset();
    _log.reset();
}

void EngineFixture::Restart() {
    // Destroys the old engine before building the new one; store and log stay.
    _engine.reset();
    _engine = std::make_unique<Platform::Engine>(MakeOptions());
}

void EngineFixture::Tick(int frames) {
    for (int i = 0; i < frames; ++i) _engine->Tick(kFrame);
}

void EngineFixture::Advance(float seconds) {
    // Rounds up to whole frames; the small subtraction keeps 30.00001 at 30 instead of 31.
    const int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-4f));
    Tick(frames);
}

}  // namespace Testing
