// ScreenView: one pass over the interface's drawing order, keeping what is not hidden under a panel.
#include "game/autoplay/screen_view.h"

#include <charconv>

#include "platform/engine/node.h"
#include "platform/input/pointer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace Game::Autoplay {

namespace {
// A picture this opaque and this large hides what was drawn before it.
constexpr float kOpaque = 0.95f;
// A share of the screen's area: on a 1000 by 2000 screen, a picture covers from 800,000 pixels up.
constexpr float kCoverShare = 0.4f;
// Texts and pictures fainter than this are not read.
constexpr float kVisible = 0.05f;
// The top band of the screen, where the counters are, as a share of its height.
constexpr float kTopBand = 0.8f;

// substr stops at the end of the text, so a text shorter than the prefix compares as different
// instead of reading past its end.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
}  // namespace

// Look clears these lists but keeps their storage, so glances allocate again only when a list
// outgrows its room.
ScreenView::ScreenView() {
    _controls.reserve(64);
    _texts.reserve(256);
    _icons.reserve(256);
    _covers.reserve(16);
}

// Tests the centre alone: a graphic half under a panel is still seen if its middle is free. The
// index must be strictly later, so a panel hides neither itself nor what is drawn on top of it.
bool ScreenView::Covered(const Platform::UiRect& rect, size_t drawIndex) const {
    const Platform::Vector2 centre = rect.Center();
    for (const Cover& cover : _covers)
        if (cover.drawIndex > drawIndex && cover.rect.Contains(centre)) return true;
    return false;
}

void ScreenView::Look() {
    _controls.clear();
    _texts.clear();
    _icons.clear();
    _covers.clear();
    _screen = Platform::Pointer::ScreenSize();
    Platform::UiSystem* ui = Platform::UiSystem::Current();
    if (!ui) return;
    // Must come before any rectangle is read, as the positions below are those this layout gives.
    ui->Layout();
    const std::vector<Platform::Graphic*>& order = ui->DrawOrder();
    const float screenArea = _screen.x * _screen.y;

    // Covers need a pass of their own: whatever hides a graphic comes later in the order, so it
    // has to be known before that graphic is judged.
    for (size_t i = 0; i < order.size(); ++i) {
        const auto* image = dynamic_cast<const Platform::Image*>(order[i]);
        // Pictures with a fill method are passed over, since they may be drawn in part and leave
        // things behind them visible.
        if (!image || image->DrawColor().a < kOpaque || image->fillMethod != Platform::FillMethod::None)
            continue;
        const Platform::UiRect& rect = image->Rect().ScreenRect();
        if (rect.size.x * rect.size.y >= kCoverShare * screenArea) _covers.push_back({rect, i});
    }

    for (size_t i = 0; i < order.size(); ++i) {
        const Platform::Graphic* graphic = order[i];
        const Platform::UiRect& rect = graphic->Rect().ScreenRect();
        if (Covered(rect, i)) continue;

        // The control this graphic is part of, and the canvas it is drawn on.
        const Platform::Button* owner = nullptr;
        bool overlay = false;
        // Climbs from the graphic itself to the nearest canvas. The first button met is the owner,
        // and the climb ends at the canvas, so a button above it is not considered.
        for (const Platform::Node* node = &graphic->GetNode(); node; node = node->Parent()) {
            if (!owner) owner = node->GetComponent<Platform::Button>();
            if (const auto* canvas = node->GetComponent<Platform::Canvas>()) {
                overlay = canvas->overlay;
                break;
            }
        }
        int control = -1;
        // With its button inactive, a graphic is still read but stays at -1, belonging to no
        // control.
        if (owner && owner->IsActiveAndEnabled()) {
            // Keeps one entry per button, however many graphics it is made of.
            for (size_t c = 0; c < _controls.size() && control < 0; ++c)
                if (_controls[c].button == owner) control = static_cast<int>(c);
            if (control < 0) {
                const auto* ownRect = owner->GetNode().GetComponent<Platform::RectNode>();
                // Entries are added in the order their first graphic is drawn; ControlShowing
                // relies on that to find the topmost. A button without a rectangle of its own
                // takes this graphic's.
                _controls.push_back(
                    {owner, ownRect ? ownRect->ScreenRect() : rect, owner->Interactable(), overlay});
                control = static_cast<int>(_controls.size()) - 1;
            }
        }
        // Placed after the control is recorded: a button whose picture is fully transparent can
        // still be pressed, though the picture itself is not read.
        if (graphic->DrawColor().a < kVisible) continue;
        if (const auto* text = dynamic_cast<const Platform::Text*>(graphic)) {
            if (!text->GetText().empty()) _texts.push_back({text, rect, control});
        } else if (const auto* picture = dynamic_cast<const Platform::Image*>(graphic)) {
            // An image filled to zero shows nothing, so its name must not count as seen.
            if (!picture->GetSprite().name.empty() && picture->FillAmount() > 0)
                _icons.push_back({picture, rect, control});
        }
    }
}

const SeenText* ScreenView::TextReading(std::string_view words) const {
    for (const SeenText& seen : _texts)
        if (seen.text->GetText() == words) return &seen;
    return nullptr;
}

const SeenText* ScreenView::TextStartingWith(std::string_view prefix) const {
    for (const SeenText& seen : _texts)
        if (StartsWith(seen.text->GetText(), prefix)) return &seen;
    return nullptr;
}

bool ScreenView::Shows(std::initializer_list<std::string_view> words) const {
    for (std::string_view word : words)
        if (TextReading(word)) return true;
    return false;
}

bool ScreenView::ControlCarries(int index, std::string_view word) const {
    for (const SeenText& seen : _texts)
        if (seen.control == index && StartsWith(seen.text->GetText(), word)) return true;
    for (const SeenIcon& seen : _icons)
        if (seen.control == index && StartsWith(seen.image->GetSprite().name, word)) return true;
    return false;
}

// Texts that are not whole numbers are skipped: a control with "BUY" and "250" gives 250.
std::optional<int> ScreenView::NumberOn(int index) const {
    for (const SeenText& seen : _texts)
        if (seen.control == index)
            if (const std::optional<int> number = NumberIn(seen.text->GetText())) return number;
    return std::nullopt;
}

const SeenControl* ScreenView::ControlShowing(std::initializer_list<std::string_view> words,
                                              bool overlay) const {
    // Runs from the last entry down to 0, the decrement coming after the test because the index is
    // unsigned. The topmost control wins whichever word it matches; the order of `words` does not
    // matter.
    for (size_t i = _controls.size(); i-- > 0;) {
        if (_controls[i].overlay != overlay) continue;
        for (std::string_view word : words)
            if (ControlCarries(static_cast<int>(i), word)) return &_controls[i];
    }
    return nullptr;
}

// The sign is removed first because from_chars does not accept a plus. "+50" gives 50; "3/5" stops
// at the slash and gives nothing, as do "", "+" and a number too large for an int.
std::optional<int> ScreenView::NumberIn(std::string_view words) {
    if (!words.empty() && words.front() == '+') words.remove_prefix(1);
    int value = 0;
    const char* end = words.data() + words.size();
    const auto [ptr, ec] = std::from_chars(words.data(), end, value);
    if (words.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

// Heights grow upwards, so on a screen 2000 high the band starts at 1600. Numbers on controls are
// left out. With "12" at x 90 and "3" at x 980, left gives 12 and right gives 3; a lone number
// answers for both sides.
std::optional<int> ScreenView::NumberInTopCorner(bool left) const {
    std::optional<int> best;
    float bestX = 0;
    for (const SeenText& seen : _texts) {
        if (seen.control >= 0 || seen.rect.Center().y < kTopBand * _screen.y) continue;
        const std::optional<int> number = NumberIn(seen.text->GetText());
        if (!number) continue;
        const float x = seen.rect.Center().x;
        if (!best || (left ? x < bestX : x > bestX)) {
            best = number;
            bestX = x;
        }
    }
    return best;
}

}  // namespace Game::Autoplay
