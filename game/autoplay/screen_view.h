// ScreenView: what a player sees of the interface in one glance: the controls and texts the UI draws,
// where they are on screen, what they say and which pictures they show, and what covers them.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/ui_types.h"

namespace Platform {
class Button;
class Graphic;
class Image;
class Text;
}  // namespace Platform

namespace Game::Autoplay {

// A control the pointer can press: its rectangle in screen pixels and whether it looks pressable.
struct SeenControl {
    const Platform::Button* button = nullptr;
    Platform::UiRect rect;
    bool interactable = false;
    bool overlay = false;  // on a canvas laid over the game (an advert's card or its banner)
};

// A text or a picture as drawn. `control` indexes the control it is part of, or -1.
struct SeenText {
    const Platform::Text* text = nullptr;
    Platform::UiRect rect;
    int control = -1;
};
struct SeenIcon {
    const Platform::Image* image = nullptr;
    Platform::UiRect rect;
    int control = -1;
};

class ScreenView {
public:
    ScreenView();

    // Lays the interface out for this frame and takes in what is visible: what a later-drawn, opaque
    // panel covers is not seen. The pointers it keeps are good until the next frame's changes.
    void Look();

    Platform::Vector2 ScreenSize() const { return _screen; }
    const std::vector<SeenControl>& Controls() const { return _controls; }

    // A visible text that reads exactly `words`, or nullptr.
    const SeenText* TextReading(std::string_view words) const;
    // A visible text that starts with `prefix`, or nullptr.
    const SeenText* TextStartingWith(std::string_view prefix) const;
    // Whether some visible text reads one of the given words (exactly).
    bool Shows(std::initializer_list<std::string_view> words) const;

    // The visible control that carries a text, or a picture whose name, starts with one of `words`;
    // the last drawn (topmost) wins. Controls over the game (adverts) or under it as asked. nullptr
    // when there is none.
    const SeenControl* ControlShowing(std::initializer_list<std::string_view> words,
                                      bool overlay = false) const;
    // Whether control `index` carries a text or a picture whose name starts with `word`.
    bool ControlCarries(int index, std::string_view word) const;
    // The first whole number written on control `index`.
    std::optional<int> NumberOn(int index) const;
    int IndexOf(const SeenControl& control) const { return static_cast<int>(&control - _controls.data()); }

    // The whole number written in the top band of the screen nearest its left or right edge (the
    // game screen's coin and key counters), if one is visible.
    std::optional<int> NumberInTopCorner(bool left) const;
    // The whole number a text reads ("42", "+50"), if it reads only that.
    static std::optional<int> NumberIn(std::string_view words);

private:
    struct Cover {
        Platform::UiRect rect;
        size_t drawIndex = 0;
    };
    bool Covered(const Platform::UiRect& rect, size_t drawIndex) const;

    Platform::Vector2 _screen{0.0f};
    std::vector<SeenControl> _controls;
    std::vector<SeenText> _texts;
    std::vector<SeenIcon> _icons;
    std::vector<Cover> _covers;
};

}  // namespace Game::Autoplay
