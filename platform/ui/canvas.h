// Canvas: the root of a UI tree; scales a reference layout to the screen and lays out its rect nodes.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/ui_types.h"

namespace Platform {

class Graphic;
class RectNode;
class Text;
class UiTextMeasurer;

// How reference units become pixels.
//   Expand: the scale that fits the whole reference layout on the screen, min(w/refW, h/refH); the
//     screen's extra length goes to the longer side. On a 9:19.5 phone a 1080×1920 layout keeps its
//     full width and gains height; on a 3:4 tablet it keeps its full height and gains width. This is
//     the default: nothing authored for 9:16 is ever cut off.
//   MatchWidthOrHeight: the log-space blend of the width ratio (factor 0) and the height ratio
//     (factor 1), for layouts that prefer one axis.
enum class CanvasScaleRule { Expand, MatchWidthOrHeight };

struct UiInsets {
    float left = 0, bottom = 0, right = 0, top = 0;  // pixels
};

class Canvas : public Component {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    CanvasScaleRule scaleRule = CanvasScaleRule::Expand;
    float matchWidthOrHeight = 0;
    // Higher orders are drawn later, on top, and get the pointer first.
    int sortingOrder = 0;
    // Laid over the game by the platform (an advert): while the game is held, overlay canvases
    // alone get the pointer.
    bool overlay = false;

    static float ScaleFor(Vector2 screen, Vector2 reference, CanvasScaleRule rule, float match);

    // Lays out every active rect node below the canvas for a screen of `screen` pixels with the given
    // safe-area insets, and appends the enabled graphics in drawing order to `graphics` when given.
    // With a measurer, texts whose string or size changed are measured again.
    void Layout(Vector2 screen, const UiInsets& safeArea = {}, std::vector<Graphic*>* graphics = nullptr,
                const UiTextMeasurer* measurer = nullptr);

    float ScaleFactor() const { return _scale; }
    // The canvas in reference units (the screen divided by the scale).
    Vector2 SizeInUnits() const { return _sizeUnits; }
    // The safe area in screen pixels.
    const UiRect& SafeRect() const { return _safeRect; }
    RectNode& Root() const { return *_root; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The tree below the canvas as the layout walks it: active nodes depth first, each with its
    // rectangle and its enabled graphics. Kept until the hierarchy below the canvas changes, so a
    // frame's layout is arithmetic over this list, without a look-up or a cast per node.
    struct Entry {
        Node* node = nullptr;
        RectNode* rect = nullptr;
        int parent = -1;   // entry index; -1: the canvas itself
        int clipper = -1;  // the entry of the nearest scroll view above, which clips this one
        uint32_t firstGraphic = 0, graphicCount = 0;
        // This frame's layout of the entry, for its children.
        UiRect px;
        Vector2 units{0.0f};
        Vector2 pixelsPerUnit{1.0f};
        bool scrollView = false;  // clips what lies below it to its rectangle
        bool clipped = false;
        UiRect clip;
    };
    void Flatten();
    void FlattenChildren(Node& node, int parent, int clipper);
    void AppendGraphics(Node& node);

    std::vector<Entry> _entries;
    std::vector<Graphic*> _graphics;  // in drawing order; the canvas node's own first
    std::vector<Text*> _texts;
    uint64_t _flattenedVersion = ~uint64_t(0);
    RectNode* _root = nullptr;
    float _scale = 1;
    Vector2 _sizeUnits{0.0f};
    UiRect _safeRect;
};

}  // namespace Platform
