// The skins' accessories: one recognisable piece on (or instead of) the fighter's hat.
#pragma once

#include "game/art/look_parts.h"
#include "game/skins/skin_look.h"

namespace Game {

// True where the accessory is the hat itself (a helmet, a top hat ...), so no beanie goes under it.
bool AccessoryReplacesHat(Accessory accessory);

// Builds the skin's accessory on the head bone (and, for wings, on the torso). Nothing for None.
void AddAccessory(Platform::Node& head, Platform::Node& torso, const SkinLook& skin, Paint& paint);

}  // namespace Game
