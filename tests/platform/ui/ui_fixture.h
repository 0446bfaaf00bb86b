// UI test fixture: an engine with the pointer and the UI, a portrait screen, a canvas and widget helpers.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/node.h"
#include "platform/input/pointer_input.h"
#include "platform/input/pointer_script.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace Testing {

// Gives UI tests a running engine with one canvas, and lets them place widgets and play pointer
// gestures frame by frame. SetUp must run first, as the helpers use the input and canvas it
// creates. Widgets hang under the canvas or a given parent, and each gesture helper injects one
// pointer event and then ticks, so its effects can be checked on return. EventRecorder, attached
// to a node, turns the events that node receives into a list of strings to compare.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The systems belong to the engine; these pointers hold only as long as that engine does.
        input = &engine().AddSystem<Platform::PointerInput>();
        ui = &engine().AddSystem<Platform::UiSystem>();
        input->SetScreenSize({1080, 1920});
        canvas = Platform::CreateNode("Canvas")->AddComponent<Platform::Canvas>();
    }

    // A node under `parent` (the canvas by default) with a RectNode placed by centre and size in
    // reference units from the parent's bottom-left corner.
    Platform::Node* Widget(const char* name, Platform::Vector2 center, Platform::Vector2 size,
                           Platform::Node* parent = nullptr) {
        // Without a parent the node goes straight under the canvas.
        Platform::Node* node = Platform::CreateNode(name, parent ? parent : &canvas->GetNode());
        auto* rect = node->AddComponent<Platform::RectNode>();
        // Anchoring to the parent's corner with a centred pivot makes anchoredPosition the centre
        // and sizeDelta the whole size: {500, 500} with {200, 200} covers 400 to 600 on both axes.
        rect->SetAnchor({0, 0});
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = center;
        rect->sizeDelta = size;
        return node;
    }
    Platform::Image* ImageWidget(const char* name, Platform::Vector2 center, Platform::Vector2 size,
                                 Platform::Node* parent = nullptr) {
        return Widget(name, center, size, parent)->AddComponent<Platform::Image>();
    }

    // Press, Move and Release take one frame each, so a press, a move and a release span three
    // frames.
    void Press(Platform::Vector2 px) {
        Script().InjectPress(px);
        Tick();
    }
    void Move(Platform::Vector2 px) {
        Script().InjectMove(px);
        Tick();
    }
    void Release(Platform::Vector2 px) {
        Script().InjectRelease(px);
        Tick();
    }

    // Null until SetUp has run.
    Platform::PointerInput* input = nullptr;
    Platform::UiSystem* ui = nullptr;
    Platform::Canvas* canvas = nullptr;
    // Builds a new script object over the shared input on each call; use it directly to inject an
    // event without ticking.
    Platform::PointerScript Script() { return Platform::PointerScript(*input); }
};

// Writes every pointer event it gets as "<node>:<event>".
class EventRecorder : public Platform::Component,
                      public Platform::IPointerDownHandler,
                      public Platform::IPointerUpHandler,
                      public Platform::IPointerClickHandler,
                      public Platform::IBeginDragHandler,
                      public Platform::IDragHandler,
                      public Platform::IEndDragHandler {
public:
    // Keeps the pointer without owning the vector, which must outlive this component. Recorders on
    // several nodes can share one vector to show the order of events between them.
    explicit EventRecorder(std::vector<std::string>* out) : _out(out) {}
    void OnPointerDown(const Platform::PointerEventData&) override { Note("down"); }
    void OnPointerUp(const Platform::PointerEventData&) override { Note("up"); }
    void OnPointerClick(const Platform::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(const Platform::PointerEventData& d) override {
        Note("begin");
        // Position carried by the latest drag start; zero until a drag begins.
        beginAt = d.position;
    }
    void OnDrag(const Platform::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(const Platform::PointerEventData&) override { Note("end"); }
    Platform::Vector2 beginAt{0.0f};

private:
    // A node named "view" that is pressed adds "view:down".
    void Note(const char* what) { _out->push_back(GetNode().Name() + ":" + what); }
    std::vector<std::string>* _out;
};

}  // namespace Testing
