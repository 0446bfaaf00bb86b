// Juice: the hit flash keeps each material's own colour in a property of its own, so overlapping
// flashes always restore the true colour.
#include "game/fighters/juice.h"

#include <string_view>

#include "game/art/look_parts.h"
#include "platform/render/material.h"
#include "platform/tween/tweens.h"

namespace Game::Juice {
namespace {

constexpr std::string_view kOwnColor = "_FlashOwnColor";

}  // namespace

void FlashHit(const std::vector<std::shared_ptr<Platform::Material>>& materials, float seconds) {
    for (const auto& m : materials) {
        if (!m->HasColor(kOwnColor)) m->SetColor(kOwnColor, m->MainColor());
        const Platform::Color own = m->GetColor(kOwnColor);
        m->SetMainColor(Colors::WithAlpha(Colors::Mix(own, Colors::kWhite, 0.75f), own.a));
    }
    Platform::Tweens::DelayedCall(
        seconds,
        [materials] {
            for (const auto& m : materials) m->SetMainColor(m->GetColor(kOwnColor));
        },
        Platform::TweenClock::Unscaled);
}

}  // namespace Game::Juice
