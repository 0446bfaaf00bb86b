// UiSystem: the engine system that lays out the canvases, routes the pointer to widgets and draws them.
#pragma once

#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_draw_sink.h"

namespace Platform {

class Graphic;

// Its stage sits after the input and before the render: routing reads this frame's pointer state,
// and the renderer draws what it painted in the same frame.
class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;

    // The running engine's UI system, or nullptr.
    static UiSystem* Current();

    // Where the frame's drawing goes and how text is measured; neither is owned. Without a sink
    // nothing is drawn; without a measurer texts measure as empty.
    void SetDrawSink(UiDrawSink* sink) { _sink = sink; }
    void SetTextMeasurer(const UiTextMeasurer* measurer) { _measurer = measurer; }
    const UiTextMeasurer* TextMeasurer() const { return _measurer; }

    // The part of the screen not covered by notches and system bars, as insets in pixels.
    void SetSafeAreaInsets(const UiInsets& insets) { _safeArea = insets; }
    const UiInsets& SafeAreaInsets() const { return _safeArea; }

    EventSystem& Events() { return _events; }

    // Lays every enabled canvas out for the current screen (the pointer's screen size) and rebuilds
    // the drawing order. The frame does this before routing and again before drawing.
    void Layout();
    // Back to front: canvases by sorting order, then hierarchy order within each.
    const std::vector<Graphic*>& DrawOrder() const { return _drawOrder; }

    void OnInput() override;
    void OnRender() override;
    void OnNodeDeactivated(Node& node) override;
    // A press, drag or hover on the game's widgets ends when the game is held, without a click.
    void OnGameHeld(bool held) override;

private:
    friend class Canvas;
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    std::vector<Canvas*> _canvases;
    std::vector<Graphic*> _drawOrder;
    std::vector<Graphic*> _overlayOrder;  // the overlay canvases' part of the draw order
    bool _gameHeld = false;
    EventSystem _events;
    UiDrawSink* _sink = nullptr;
    const UiTextMeasurer* _measurer = nullptr;
    UiInsets _safeArea;
};

}  // namespace Platform
