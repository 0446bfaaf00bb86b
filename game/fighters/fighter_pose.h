// A fighter's pose (every bone's turn, the pelvis's shift, the torso's squash) and the writer that
// turns a list of timed poses into a clip keying every animated channel.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/fighters/fighter_skeleton.h"
#include "platform/animation/animation_clip.h"
#include "platform/engine/math.h"

namespace Game {

struct FighterPose {
    Platform::Vector3 pelvisShift{0.0f};  // added to the pelvis's rest place: bob, crouch, jump
    std::array<Platform::Vector3, FighterSkeleton::BoneCount> turn{};  // Euler degrees per bone
    Platform::Vector3 torsoScale{1.0f};                                // squash and stretch

    // Limbs hang down their bone's -y: a positive x turn swings a limb backwards, a negative one
    // forwards; on the spine and head a positive x turn leans forwards. A positive z turn swings a
    // limb towards +x (out for the right side, in for the left).
    FighterPose& Turn(FighterSkeleton::Bone bone, float x, float y = 0, float z = 0);
    // Both arms (or legs) at once, z mirrored so that a positive value always means outwards.
    FighterPose& Arms(float upperX, float outZ, float lowerX);
    FighterPose& Legs(float upperX, float lowerX, float outZ = 0);
    FighterPose& Shift(float x, float y, float z);
    FighterPose& Squash(float wide, float tall);
};

struct PoseKey {
    float time;
    FighterPose pose;
};

struct ClipEvent {
    float time;
    std::string name;
};

// Every clip keys every channel any clip moves, so whichever state the animator enters (also
// after a rag doll moved the bones) sets the whole pose again.
std::shared_ptr<Platform::AnimationClip> MakeFighterClip(std::string name, float length, bool loop,
                                                         const std::vector<PoseKey>& keys,
                                                         const std::vector<ClipEvent>& events = {});

}  // namespace Game
