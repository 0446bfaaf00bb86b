// StoreItem: one skin card of a store page: its skin index and its three frames.
#pragma once

#include "game/core/game_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"

namespace Game {

class StoreItem : public Platform::Component {
public:
    // Set in the scene.
    int _itemIndex = 0;                             // the card's skin index
    Platform::Ref<Platform::Node> _blueFrame;       // shown on the page's selected card
    Platform::Ref<Platform::Node> _darkBackground;  // the locked shade, hidden once owned
    Platform::Ref<Platform::Node> _greenFrame;      // shown on every card of the applied skin

    int ItemIndex() const { return _itemIndex; }
    // Whether the player owns the card's skin on this page.
    virtual bool IsOwned() const = 0;
    // The page the card is on, whose main button shows the card's state.
    virtual StorePanel Page() const = 0;

    void ActiveSelectedUnlockedFrame(bool active);
    void ActiveAppliedFrame(bool active);

protected:
    void HideDarkBackground();
};

}  // namespace Game
