// Fighter clips as timed poses. Angles are Euler degrees in each bone's parent space (see
// FighterPose); a looping clip ends on the pose it starts with.
#include "game/fighters/fighter_clips.h"

#include <string>

#include "game/fighters/fighter_animation.h"
#include "game/fighters/fighter_pose.h"

namespace Game::FighterClips {
namespace {

using namespace FighterSkeleton;

// The neutral pose. Idle starts and ends on it, PickUp and GetHit start from it and Throw ends on
// it, so a change here moves the joins of all four clips.
FighterPose Stand() {
    FighterPose p;
    p.Arms(0, 10, -10);
    return p;
}

// Ball held behind the head, the other arm pointing at the target, weight on the back foot.
FighterPose Aim() {
    // Shared by three clips: PickUp rises into it, Hold sways around it and Throw starts from it.
    // Keep it common to them, or the fighter jumps between states. The head's -22 takes back most
    // of the spine's 25, so the face still looks nearly straight ahead.
    FighterPose p;
    p.Shift(0, -0.02f, 0)
        .Turn(Spine, -5, 25)
        .Turn(Head, 0, -22)
        .Turn(UpperArmR, 140, 0, 15)
        .Turn(LowerArmR, -80)
        .Turn(UpperArmL, -75, 0, -15)
        .Turn(LowerArmL, -10)
        .Turn(UpperLegL, -20)
        .Turn(LowerLegL, 15)
        .Turn(UpperLegR, 15)
        .Turn(LowerLegR, 20);
    return p;
}

// One running stride with the right leg forward; `mirror` gives the left one.
FighterPose Stride(bool mirror) {
    // Mirroring takes two steps: the bone choices below swap left and right, and s flips the y and
    // z turns, while x turns stay as they are. The back arm's z is 12 on the right and -12 on the
    // left, which is outwards both times.
    const float s = mirror ? -1.0f : 1.0f;
    FighterPose p;
    const Bone legFront = mirror ? UpperLegL : UpperLegR, legBack = mirror ? UpperLegR : UpperLegL;
    const Bone shinFront = mirror ? LowerLegL : LowerLegR, shinBack = mirror ? LowerLegR : LowerLegL;
    // Arms swing against the legs: the arm on the front leg's side goes back.
    const Bone armBack = mirror ? UpperArmL : UpperArmR, armFront = mirror ? UpperArmR : UpperArmL;
    const Bone foreBack = mirror ? LowerArmL : LowerArmR, foreFront = mirror ? LowerArmR : LowerArmL;
    p.Shift(0, 0, 0)
        .Squash(1.04f, 0.96f)
        .Turn(Pelvis, 0, -6 * s)
        .Turn(Spine, 12, 8 * s)
        .Turn(legFront, -42)
        .Turn(shinFront, 12)
        .Turn(legBack, 30)
        .Turn(shinBack, 50)
        .Turn(armBack, 45, 0, 12 * s)
        .Turn(foreBack, -60)
        .Turn(armFront, -50, 0, -12 * s)
        .Turn(foreFront, -80);
    return p;
}

// Half-way through a stride: high on the planted leg, the other knee swinging through.
FighterPose Passing(bool mirror) {
    // The planted leg is the one that was in front in the Stride with the same `mirror`. No sign
    // factor is needed, because the single turns are about x only and Arms mirrors itself.
    FighterPose p;
    const Bone planted = mirror ? UpperLegL : UpperLegR, swinging = mirror ? UpperLegR : UpperLegL;
    const Bone plantedShin = mirror ? LowerLegL : LowerLegR, swingingShin = mirror ? LowerLegR : LowerLegL;
    p.Shift(0, 0.06f, 0)
        .Squash(0.97f, 1.04f)
        .Turn(Spine, 12)
        .Arms(0, 12, -70)
        .Turn(planted, -4)
        .Turn(plantedShin, 14)
        .Turn(swinging, -20)
        .Turn(swingingShin, 85);
    return p;
}

}  // namespace

std::shared_ptr<Platform::AnimationClip> Idle() {
    FighterPose breathe = Stand();
    // Arms and Turn overwrite the angles copied from Stand; the legs, not named here, stay still
    // while the chest breathes.
    breathe.Shift(0, 0.01f, 0).Squash(1.02f, 1.035f).Arms(0, 14, -12).Turn(Spine, -2).Turn(Head, -4, 0, 3);
    return MakeFighterClip(std::string(FighterAnimation::kIdle), 2.0f, true,
                           {{0, Stand()}, {1.0f, breathe}, {2.0f, Stand()}});
}

std::shared_ptr<Platform::AnimationClip> Running() {
    // One cycle is two strides, with keys 0.14 s apart. Follow the left thigh: 30 behind at 0, -20
    // swinging through at 0.14, -42 in front at 0.28, then planted at 0.42. The last key repeats
    // the first so that the loop closes.
    return MakeFighterClip(std::string(FighterAnimation::kRunning), 0.56f, true,
                           {{0, Stride(false)},
                            {0.14f, Passing(false)},
                            {0.28f, Stride(true)},
                            {0.42f, Passing(true)},
                            {0.56f, Stride(false)}});
}

std::shared_ptr<Platform::AnimationClip> PickUp() {
    FighterPose crouch;
    // The thigh goes 72 forwards and the shin 110 back from it, which leaves the shin 38 behind
    // the vertical: a deep knee bend to match the pelvis's drop of 0.2.
    crouch.Shift(0, -0.2f, 0.03f)
        .Squash(1.08f, 0.92f)
        .Legs(-72, 110, 10)
        .Turn(Spine, 45)
        .Turn(Head, -28)
        .Turn(UpperArmR, -70, 0, 6)
        .Turn(LowerArmR, -10)
        .Turn(UpperArmL, -40, 0, -12)
        .Turn(LowerArmL, -30);
    FighterPose scoop = crouch;
    // Only the throwing arm changes; back, legs and the other arm keep the crouch while the elbow
    // bends from 10 to 45 degrees.
    scoop.Turn(UpperArmR, -50, 0, 10).Turn(LowerArmR, -45);
    FighterPose rise = Aim();
    // Aim with a stretch on top. Hold opens on plain Aim, so the fade into it only has to relax
    // the torso.
    rise.Squash(0.95f, 1.06f);
    return MakeFighterClip(std::string(FighterAnimation::kPickUp), 0.5f, false,
                           {{0, Stand()}, {0.18f, crouch}, {0.28f, scoop}, {0.5f, rise}});
}

std::shared_ptr<Platform::AnimationClip> Hold() {
    FighterPose sway = Aim();
    // Small offsets from Aim, 4 degrees of spine twist and 6 of arm, so that a throw may cut in at
    // any point of the loop without a visible jump.
    sway.Shift(0, -0.035f, 0).Squash(1.02f, 0.98f).Turn(Spine, -6, 29).Turn(UpperArmR, 146, 0, 15);
    return MakeFighterClip(std::string(FighterAnimation::kHold), 1.2f, true,
                           {{0, Aim()}, {0.6f, sway}, {1.2f, Aim()}});
}

std::shared_ptr<Platform::AnimationClip> Throw() {
    // Each pose below is a copy of the one before with only the changes named, so an edit to an
    // early pose runs on into the later ones until something overrides it. The left leg keeps
    // Aim's angles until the final Stand.
    FighterPose windUp = Aim();
    windUp.Shift(0, -0.04f, -0.02f)
        .Squash(1.1f, 0.9f)
        .Turn(Spine, -10, 35)
        .Turn(UpperArmR, 160, 0, 15)
        .Turn(LowerArmR, -95)
        .Turn(UpperArmL, -85, 0, -20);
    FighterPose overhead = windUp;
    // -175 is the same angle as 185, so the arm keeps turning one way: 160 in the wind-up, 185
    // here, 250 (written -110) at release and 305 (written -55) in the follow-through. That is
    // back, up, over and down in front.
    overhead.Squash(0.95f, 1.06f).Turn(Spine, 0, 8).Turn(UpperArmR, -175, 0, 10).Turn(LowerArmR, -50);
    FighterPose release = overhead;
    release.Shift(0, 0, 0.05f)
        .Squash(0.92f, 1.1f)
        .Turn(Spine, 18, -25)
        .Turn(Head, -8, 10)
        .Turn(UpperArmR, -110, 0, 8)
        .Turn(LowerArmR, -10)
        .Turn(UpperArmL, 20, 0, -20);
    FighterPose follow = release;
    follow.Squash(1.04f, 0.96f)
        .Turn(Spine, 25, -30)
        .Turn(UpperArmR, -55, 0, -10)
        .Turn(LowerArmR, -20)
        .Turn(UpperArmL, 35, 0, -15)
        .Turn(UpperLegR, -12)
        .Turn(LowerLegR, 10);
    // The release pose and the event share one constant, so the ball leaves exactly when the arm
    // is out. That constant must stay between 0.19 and 0.36 to keep the keys in time order. The
    // end on Stand meets Idle's first key.
    return MakeFighterClip(
        std::string(FighterAnimation::kThrow), 0.56f, false,
        {{0, Aim()},
         {0.10f, windUp},
         {0.19f, overhead},
         {FighterAnimation::kThrowReleaseTime, release},
         {0.36f, follow},
         {0.56f, Stand()}},
        {{FighterAnimation::kThrowReleaseTime, std::string(FighterAnimation::kThrowEvent)}});
}

std::shared_ptr<Platform::AnimationClip> GetHit() {
    FighterPose recoil;
    // The pelvis is pushed back 0.1 and the spine bends 28 degrees backwards; settle then takes
    // back about half of it.
    recoil.Shift(0, -0.02f, -0.1f)
        .Squash(1.1f, 0.9f)
        .Turn(Spine, -28)
        .Turn(Head, -25)
        .Arms(-30, 70, -40)
        .Legs(-15, 20);
    FighterPose settle;
    settle.Shift(0, -0.02f, -0.05f)
        .Squash(0.97f, 1.04f)
        .Turn(Spine, -12)
        .Turn(Head, -10)
        .Arms(-10, 45, -25)
        .Legs(-10, 15);
    FighterPose daze;
    // The pose Dazed opens with, except for the head's y turn (0 here, 10 there). Keep the two
    // alike, as the controller goes from this clip's end into Dazed.
    daze.Shift(0, -0.03f, 0).Turn(Spine, 0, 0, 7).Turn(Head, 8, 0, 14).Arms(10, 6, -15).Legs(-10, 15);
    return MakeFighterClip(std::string(FighterAnimation::kGetHit), 0.4f, false,
                           {{0, Stand()}, {0.08f, recoil}, {0.22f, settle}, {0.4f, daze}});
}

std::shared_ptr<Platform::AnimationClip> Dazed() {
    FighterPose left;
    left.Shift(0, -0.03f, 0).Turn(Spine, 0, 0, 7).Turn(Head, 8, 10, 14).Arms(10, 6, -15).Legs(-10, 15);
    FighterPose right = left;
    // Only spine, head and height change; arms and legs keep the left pose's angles, so the
    // fighter sways from the waist.
    right.Turn(Spine, 0, 0, -7).Turn(Head, 8, -10, -14).Shift(0, -0.04f, 0);
    return MakeFighterClip(std::string(FighterAnimation::kDazed), 1.0f, true,
                           {{0, left}, {0.5f, right}, {1.0f, left}});
}

std::shared_ptr<Platform::AnimationClip> Dance(int type) {
    // The case numbers below follow the order of kDances, so names and movements must be reordered
    // together.
    const std::string name(
        FighterAnimation::kDances[static_cast<size_t>(type) % FighterAnimation::kDances.size()]);
    switch (type) {
        case 0: {  // Cheer: jumps with both arms up
            FighterPose land;
            land.Shift(0, -0.05f, 0).Squash(1.07f, 0.93f).Legs(-25, 40).Arms(0, 150, -20).Turn(Head, -10);
            FighterPose jump;
            jump.Shift(0, 0.2f, 0).Squash(0.94f, 1.08f).Legs(0, 5, 12).Arms(0, 172, -5).Turn(Head, -18);
            FighterPose wave = jump;
            // Two hops per loop, 0.4 s each: the first with straight arms, the second with arms
            // wider and the head tilted. Both return to the same landing.
            wave.Arms(0, 158, -35).Turn(Head, -15, 0, 8);
            return MakeFighterClip(name, 0.8f, true,
                                   {{0, land}, {0.2f, jump}, {0.4f, land}, {0.6f, wave}, {0.8f, land}});
        }
        case 1: {  // Spin: a twirl on one foot, arms wide
            std::vector<PoseKey> keys;
            // Quarter turns, because 0 and 360 degrees are the same orientation: keys at just
            // those two would not show a turn. Five keys at 0, 0.3, 0.6, 0.9 and 1.2 s give 0, 90,
            // 180, 270 and 360, so the loop joins. Odd keys rise to 0.09 and stretch, even ones
            // sit at 0.04.
            for (int i = 0; i <= 4; ++i) {
                FighterPose p;
                p.Shift(0, 0.04f + (i % 2 == 0 ? 0.0f : 0.05f), 0)
                    .Turn(Pelvis, 0, 90.0f * static_cast<float>(i))
                    .Arms(0, 85, -5)
                    .Turn(Head, -12)
                    .Turn(UpperLegR, -35)
                    .Turn(LowerLegR, 70)
                    .Squash(i % 2 == 0 ? 1.0f : 0.97f, i % 2 == 0 ? 1.0f : 1.04f);
                keys.push_back({0.3f * static_cast<float>(i), p});
            }
            return MakeFighterClip(name, 1.2f, true, keys);
        }
        case 2: {  // Clap: side steps, clapping in front
            FighterPose open;
            open.Shift(-0.1f, 0, 0).Turn(Spine, 0, 0, 8).Arms(-70, 35, -30).Turn(UpperLegL, 0, 0, -14);
            FighterPose clap;
            clap.Shift(0, -0.05f, 0).Squash(1.06f, 0.94f).Arms(-82, 4, -45).Legs(-15, 25).Turn(Head, 8);
            FighterPose other = open;
            // The copy brings along the left leg's side step, so that leg is set back to 0 before
            // the right one steps out.
            other.Shift(0.1f, 0, 0).Turn(Spine, 0, 0, -8).Turn(UpperLegL, 0).Turn(UpperLegR, 0, 0, 14);
            return MakeFighterClip(name, 1.0f, true,
                                   {{0, open}, {0.25f, clap}, {0.5f, other}, {0.75f, clap}, {1.0f, open}});
        }
        case 3: {  // Disco: point up to one side, then down across the body
            FighterPose up;
            up.Shift(0.05f, 0, 0)
                .Turn(Pelvis, 0, 15)
                .Turn(Spine, 0, 0, -10)
                .Turn(Head, -15, 20, -10)
                .Turn(UpperArmR, -160, 0, 30)
                .Turn(LowerArmR, 0)
                .Turn(UpperArmL, 0, 0, -45)
                .Turn(LowerArmL, -100)
                .Turn(UpperLegR, 0, 0, 12);
            FighterPose upHold = up;
            // Same angles, slightly lower and squashed: it holds the point for a beat of 0.25 s
            // before the arm sweeps down. downHold does the same at the other end.
            upHold.Shift(0.05f, -0.03f, 0).Squash(1.04f, 0.96f);
            // Built from scratch rather than copied, so the right leg's side turn from `up` is
            // dropped. The left arm repeats the same values in both poses and so stays put on the
            // hip.
            FighterPose down;
            down.Shift(-0.05f, 0, 0)
                .Turn(Pelvis, 0, -15)
                .Turn(Spine, 10, 0, 10)
                .Turn(Head, 15, -15, 10)
                .Turn(UpperArmR, -55, 0, -30)
                .Turn(LowerArmR, 0)
                .Turn(UpperArmL, 0, 0, -45)
                .Turn(LowerArmL, -100)
                .Turn(UpperLegL, -20)
                .Turn(LowerLegL, 30);
            FighterPose downHold = down;
            downHold.Shift(-0.05f, -0.03f, 0).Squash(1.04f, 0.96f);
            return MakeFighterClip(name, 1.2f, true,
                                   {{0, up}, {0.25f, upHold}, {0.6f, down}, {0.85f, downHold}, {1.2f, up}});
        }
        case 4: {  // Chicken: flapping elbows and a pecking head, knees bent
            FighterPose wingsUp;
            wingsUp.Shift(0, -0.08f, 0).Turn(Spine, 20).Turn(Head, 20).Arms(10, 65, -150).Legs(-30, 50, 8);
            FighterPose wingsDown = wingsUp;
            // The flap is the upper arms' outward angle alone, 65 to 18, with the forearms folded
            // at 150 throughout. The head goes from 20 to -18 against it.
            wingsDown.Shift(0, -0.1f, 0).Squash(1.05f, 0.95f).Turn(Head, -18).Arms(10, 18, -150);
            FighterPose peck = wingsDown;
            // Keeps the lowered wings and the squash of wingsDown, adding a twist and a deeper
            // nod, so every second flap ends in a peck.
            peck.Turn(Spine, 24, 12).Turn(Head, 28, 0, 10);
            return MakeFighterClip(
                name, 0.8f, true,
                {{0, wingsUp}, {0.2f, wingsDown}, {0.4f, wingsUp}, {0.6f, peck}, {0.8f, wingsUp}});
        }
        default: {  // Floss: straight arms swing to one side while the hips swing to the other
            FighterPose right;
            // Both arms have a positive z, so both swing to +x while the hips go to -x. The
            // opposite x turns send the left arm in front of the body and the right one behind;
            // the other pose swaps all of this.
            right.Shift(-0.08f, 0, 0)
                .Turn(Spine, 0, 0, 8)
                .Turn(UpperArmL, -25, 0, 30)
                .Turn(UpperArmR, 25, 0, 38)
                .Turn(LowerArmL, -5)
                .Turn(LowerArmR, -5)
                .Turn(Head, 0, 0, -8);
            FighterPose left;
            left.Shift(0.08f, -0.04f, 0)
                .Squash(1.03f, 0.97f)
                .Turn(Spine, 0, 0, -8)
                .Turn(UpperArmL, 25, 0, -38)
                .Turn(UpperArmR, -25, 0, -30)
                .Turn(LowerArmL, -5)
                .Turn(LowerArmR, -5)
                .Turn(Head, 0, 0, 8);
            return MakeFighterClip(name, 0.6f, true, {{0, right}, {0.3f, left}, {0.6f, right}});
        }
    }
}

}  // namespace Game::FighterClips
