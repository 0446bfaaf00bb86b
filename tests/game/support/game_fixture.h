// The game's test fixture: the headless engine with every system the game runs with, the game's layers,
// a portrait screen, a scripted finger and a settable UTC clock.
#pragma once

#include <memory>

#include "platform/engine/math.h"
#include "platform/input/pointer_script.h"
#include "platform/json/json.h"
#include "support/engine_fixture.h"

namespace Platform {
class Camera;
class RectNode;
}  // namespace Platform

namespace GameTesting {

class GameFixture : public Testing::EngineFixture {
protected:
    static constexpr int kScreenWidth = 540;
    static constexpr int kScreenHeight = 960;

    void SetUp() override;
    void TearDown() override;

    // A fresh engine with the same saved values, as a restart of the program.
    void RestartGame();
    // The screen the camera, the canvas and the pointer work with.
    void SetScreen(int width, int height);

    // The finger, in screen pixels (bottom-left origin); each call takes effect on the next frame.
    Platform::PointerScript& Finger() { return *_finger; }
    void Press(Platform::Vector2 px) { _finger->InjectPress(px); }
    void MoveTo(Platform::Vector2 px) { _finger->InjectMove(px); }
    void Release(Platform::Vector2 px) { _finger->InjectRelease(px); }
    // Press and release over two frames.
    void Tap(Platform::Vector2 px);
    // A swipe to the left from the centre of `pages` by `pixels`, as a player turns the store to its
    // next page, then the half second the strip takes to glide onto it.
    void SwipeLeft(const Platform::RectNode& pages, float pixels);
    // A tap on the centre of a widget (its node's rectangle as last laid out).
    void Click(const Platform::Component& widget);
    // Where a world point is on screen, through the main camera.
    static Platform::Vector2 ScreenOf(const Platform::Vector3& world);
    // The centre of a laid-out widget.
    static Platform::Vector2 ScreenOf(const Platform::RectNode& widget);

    // The game's "now"; starts at a fixed date and moves only when told.
    void SetNow(Platform::DateTime now);
    void AdvanceClock(std::chrono::milliseconds by) { SetNow(_now + by); }
    Platform::DateTime Now() const { return _now; }

private:
    void AddSystems();

    std::unique_ptr<Platform::PointerScript> _finger;
    Platform::DateTime _now;
    int _width = kScreenWidth;
    int _height = kScreenHeight;
};

}  // namespace GameTesting
