// The visible body of a fighter or bot, hung on its rag doll's bones so the fallen doll shows it:
// round jacket, big head with a face, short limbs, mittens, boots, a hat and a scarf.
#pragma once

#include "game/art/look_parts.h"
#include "platform/engine/math.h"
#include "platform/physics/ragdoll_builder.h"

namespace Game {

struct BodyStyle {
    Platform::Color jacket;
    Platform::Color trousers;
    Platform::Color hat;
    Platform::Color scarf;
    Platform::Color face;
    Platform::Color boots{0.22f, 0.16f, 0.13f, 1};
    Platform::Color mittens;
    bool beanie = true;      // a knitted hat with a cuff; off where the accessory is the hat
    bool goggles = false;    // the bots' tell: a dark band with pale lenses across the eyes
    bool legendary = false;  // gold trim and buttons
};

struct FighterBody {
    Platform::Node* torso = nullptr;  // the squash node: everything on the body's trunk
    Platform::Node* head = nullptr;   // the head bone; a head of radius kHeadRadius sits kHeadCentre above it
};

FighterBody DressFighter(const Platform::Ragdoll& doll, const BodyStyle& style, Paint& paint);

}  // namespace Game
