// UiSystem: canvases in sorting order, the pointer routed at the input stage, drawing at the render stage.
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/input/pointer.h"
#include "platform/ui/graphic.h"

namespace Platform {

UiSystem::UiSystem() : EngineSystem(FrameStage::Interface) {
    _canvases.reserve(8);
    _drawOrder.reserve(512);
    _overlayOrder.reserve(64);
}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::Register(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
        _canvases.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase(_canvases, &canvas);
}

void UiSystem::Layout() {
    // Insertion sort: stable, in place, and the list is a handful long.
    for (size_t i = 1; i < _canvases.size(); ++i)
        for (size_t j = i; j > 0 && _canvases[j - 1]->sortingOrder > _canvases[j]->sortingOrder; --j)
            std::swap(_canvases[j - 1], _canvases[j]);
    _drawOrder.clear();
    _overlayOrder.clear();
    const Vector2 screen = Pointer::ScreenSize();
    for (Canvas* canvas : _canvases) {
        if (!canvas->IsActiveAndEnabled()) continue;
        const size_t first = _drawOrder.size();
        canvas->Layout(screen, _safeArea, &_drawOrder, _measurer);
        if (canvas->overlay)
            _overlayOrder.insert(_overlayOrder.end(), _drawOrder.begin() + static_cast<std::ptrdiff_t>(first),
                                 _drawOrder.end());
    }
}

void UiSystem::OnInput() {
    Layout();
    const PointerInput* input = Pointer::System();
    if (!input) return;
    // The router reads the pointer as it is: what the game may see is decided here, by canvas.
    PointerFrame frame;
    frame.down = input->RawButtonDown(0);
    frame.held = input->RawButton(0);
    frame.up = input->RawButtonUp(0);
    frame.position = input->Position();
    _events.Process(frame, _gameHeld ? _overlayOrder : _drawOrder);
}

void UiSystem::OnGameHeld(bool held) {
    _gameHeld = held;
    if (held) _events.Cancel();
}

void UiSystem::OnRender() {
    // What the frame's handlers moved since the input stage; cheap, and it leaves every rectangle
    // and measured text current between frames, headless too, where nothing is painted.
    Layout();
    if (!_sink || !_sink->Draws()) return;
    _sink->BeginFrame();
    UiDrawCommand command;
    for (Graphic* g : _drawOrder)
        if (g->BuildDrawCommand(command, _measurer) > 0) _sink->Submit(command);
}

void UiSystem::OnNodeDeactivated(Node&) {
    // The draw order is rebuilt before every use; nothing else here keeps raw pointers across frames.
}

}  // namespace Platform
