// HUD test fixture: a headless engine with the pointer, the UI and tweens, a screen of a chosen size
// and safe area, and clicks through the real event system.
#pragma once

#include "platform/input/pointer_input.h"
#include "platform/input/pointer_script.h"
#include "platform/render/font/font.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace Testing {

class HudFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AddSystems();
    }
    // Again after Restart(): a fresh engine starts without systems.
    void AddSystems() {
        input = &engine().AddSystem<Platform::PointerInput>();
        ui = &engine().AddSystem<Platform::UiSystem>();
        engine().AddSystem<Platform::TweenManager>(engine().GetClocks());
        ui->SetTextMeasurer(&Platform::DefaultTextMeasurer());
        SetScreen({1080, 1920});
    }
    void SetScreen(Platform::Vector2 pixels, const Platform::UiInsets& safeArea = {}) {
        input->SetScreenSize(pixels);
        ui->SetSafeAreaInsets(safeArea);
        ui->Layout();
    }
    static Platform::UiRect ScreenRect(const Platform::Component& component) {
        return component.GetNode().GetComponent<Platform::RectNode>()->ScreenRect();
    }
    // A tap at the control's centre, as a finger would: press, a frame, release, a frame.
    void Click(const Platform::Button& button) {
        ui->Layout();
        const Platform::Vector2 at = ScreenRect(button).Center();
        Platform::PointerScript script(*input);
        script.InjectPress(at);
        Tick();
        script.InjectRelease(at);
        Tick();
    }

    Platform::PointerInput* input = nullptr;
    Platform::UiSystem* ui = nullptr;
};

}  // namespace Testing
