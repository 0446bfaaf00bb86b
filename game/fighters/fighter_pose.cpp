// Fighter poses and the clip writer.
#include "game/fighters/fighter_pose.h"

namespace Game {

using FighterSkeleton::Bone;
using Platform::Vector3;

// Replaces all three angles; an omitted y or z becomes 0 rather than keeping its earlier value. On
// a copied pose, Turn(bone, 0) therefore clears the bone.
FighterPose& FighterPose::Turn(Bone bone, float x, float y, float z) {
    turn[static_cast<size_t>(bone)] = Vector3(x, y, z);
    return *this;
}

// Overwrites four bones, so a Turn for a single arm must come after it. Arms(0, 10, -10) gives the
// upper arms z -10 on the left and 10 on the right.
FighterPose& FighterPose::Arms(float upperX, float outZ, float lowerX) {
    Turn(FighterSkeleton::UpperArmL, upperX, 0, -outZ);
    Turn(FighterSkeleton::UpperArmR, upperX, 0, outZ);
    Turn(FighterSkeleton::LowerArmL, lowerX);
    Turn(FighterSkeleton::LowerArmR, lowerX);
    return *this;
}

FighterPose& FighterPose::Legs(float upperX, float lowerX, float outZ) {
    Turn(FighterSkeleton::UpperLegL, upperX, 0, -outZ);
    Turn(FighterSkeleton::UpperLegR, upperX, 0, outZ);
    Turn(FighterSkeleton::LowerLegL, lowerX);
    Turn(FighterSkeleton::LowerLegR, lowerX);
    return *this;
}

// Sets the shift rather than adding to it: -0.04 after a copied -0.03 gives -0.04.
FighterPose& FighterPose::Shift(float x, float y, float z) {
    pelvisShift = Vector3(x, y, z);
    return *this;
}

FighterPose& FighterPose::Squash(float wide, float tall) {
    // `wide` goes to both x and z, which keeps the trunk round.
    torsoScale = Vector3(wide, tall, wide);
    return *this;
}

std::shared_ptr<Platform::AnimationClip> MakeFighterClip(std::string name, float length, bool loop,
                                                         const std::vector<PoseKey>& keys,
                                                         const std::vector<ClipEvent>& events) {
    auto clip = std::make_shared<Platform::AnimationClip>(std::move(name), length, loop);
    for (int b = 0; b < FighterSkeleton::BoneCount; ++b) {
        const auto bone = static_cast<Bone>(b);
        const std::string_view path = FighterSkeleton::Path(bone);
        const Vector3 rest = FighterSkeleton::RestPosition(bone);
        // A fallen rag doll leaves every bone out of place: each clip puts them all back.
        if (bone != FighterSkeleton::Pelvis) clip->AddPosition(path, 0, rest);
        for (const PoseKey& key : keys) {
            // Only the pelvis moves in position during a clip; the other bones need just the one
            // key at 0.
            if (bone == FighterSkeleton::Pelvis)
                clip->AddPosition(path, key.time, rest + key.pose.pelvisShift);
            clip->AddRotation(path, key.time, Platform::EulerDegrees(key.pose.turn[static_cast<size_t>(b)]));
        }
    }
    // The scale goes to the torso's node alone, so no bone is ever squashed.
    for (const PoseKey& key : keys)
        clip->AddScale(FighterSkeleton::TorsoPath(), key.time, key.pose.torsoScale);
    for (const ClipEvent& e : events) clip->AddEvent(e.time, e.name);
    return clip;
}

}  // namespace Game
