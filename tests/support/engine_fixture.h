// Test fixture: a headless engine with seeded random, an in-memory store and a captured log, torn down
// after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/prefs.h"

namespace Testing {

constexpr float kFrame = 1.0f / 60.0f;

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Options for the engine built in SetUp; override to change them.
    virtual Platform::EngineOptions MakeOptions();

    Platform::Engine& engine() { return *_engine; }
    Platform::LogCapture& log() { return *_log; }
    // The saved values of this test: an in-memory store installed as Prefs, fresh for every test and
    // kept across Restart() like a file would be.
    Platform::MemoryStore& store() { return *_store; }
    // Ticks `frames` frames of 1/60 s each.
    void Tick(int frames = 1);
    // Ticks 1/60 s frames until at least `seconds` of real time have passed.
    void Advance(float seconds);
    // A fresh engine (the old one is torn down first), for tests that restart the process.
    void Restart();

private:
    std::unique_ptr<Platform::LogCapture> _log;
    std::unique_ptr<Platform::MemoryStore> _store;
    std::unique_ptr<Platform::Prefs::Use> _prefs;
    std::unique_ptr<Platform::Engine> _engine;
};

}  // namespace Testing
