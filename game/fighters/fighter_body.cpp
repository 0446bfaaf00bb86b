// Fighter body: meshes on the rag doll's bones. Every size is in the bone's own space; the limbs
// hang down each bone's -y, the face looks along +z.
#include "game/fighters/fighter_body.h"

#include "game/fighters/fighter_skeleton.h"
#include "platform/engine/node.h"
#include "platform/render/mesh_kit.h"

namespace Game {
namespace {

using Platform::Color;
using Platform::Node;
using Platform::Vector3;
namespace Kit = Platform::MeshKit;

// Everything here hangs on the torso pivot, so a clip's squash of that one node scales jacket,
// belt, buttons and scarf together. Offsets count from the torso's centre, not from the spine
// bone.
void DressTorso(Node& torso, const BodyStyle& s, Paint& paint) {
    const Vector3 r = FighterSkeleton::kTorsoRadii;
    // Part sizes are full extents, hence the radii doubled.
    AddPart(torso, "Jacket", Kit::Ball(), paint.Lit(s.jacket), {0, 0, 0}, r * 2.0f);
    AddPart(torso, "Belly", Kit::Pebble(), paint.Lit(Colors::Lighter(s.jacket, 0.35f)), {0, -0.04f, 0.17f},
            {0.44f, 0.5f, 0.3f});
    // Legendary trim is gold in unlit paint; otherwise the trim is a darker shade of the trousers
    // and takes light.
    const Color trim = s.legendary ? Colors::kGold : Colors::Darker(s.trousers, 0.2f);
    auto trimPaint = s.legendary ? paint.Unlit(trim) : paint.Lit(trim);
    AddPart(torso, "Belt", Kit::Drum(), trimPaint, {0, -0.16f, 0}, {0.62f, 0.07f, 0.57f});
    // The belt is 0.57 deep, so its front lies at 0.285 and z 0.29 sets the buckle just on it. A
    // deeper belt needs a larger z here.
    if (s.legendary)
        AddPart(torso, "Buckle", Kit::Star(5, 0.45f), paint.Unlit(Colors::kGold), {0, -0.16f, 0.29f},
                {0.14f, 0.14f, 0.04f});
    const Color button = s.legendary ? Colors::kGold : Colors::Darker(s.jacket, 0.45f);
    for (float y : {0.1f, -0.02f})
        AddPart(torso, "Button", Kit::Bead(), s.legendary ? paint.Unlit(button) : paint.Lit(button),
                {0, y, 0.315f}, Vector3(0.055f));

    auto scarf = paint.Lit(s.scarf);
    AddPart(torso, "Scarf", Kit::Ring(0.16f), scarf, {0, 0.28f, 0}, {0.5f, 0.75f, 0.48f});
    // Its tails hang down the back: the side the player's camera sees.
    AddPart(torso, "ScarfTail", Kit::Cube(), scarf, {0.07f, 0.1f, -0.27f}, {0.11f, 0.3f, 0.05f}, {22, 0, -6});
    AddPart(torso, "ScarfTail", Kit::Cube(), paint.Lit(Colors::Darker(s.scarf, 0.12f)),
            {-0.05f, 0.13f, -0.26f}, {0.1f, 0.22f, 0.05f}, {18, 0, 8});
    // Two strands under the first, longer tail: that tail spans x 0.015 to 0.125, and both strands
    // fall inside it. They share its 22 degree tilt so that they continue its line; change the
    // tail's place or tilt and these must follow.
    for (float x : {0.04f, 0.09f})
        AddPart(torso, "Fringe", Kit::Cube(), scarf, {x, -0.06f, -0.31f}, {0.03f, 0.06f, 0.03f}, {22, 0, 0});
}

// Heights count from the head's centre, c above the bone. Only the face ball and the nose follow
// the head's radius; cheeks, eyes, lenses, mouth and hat have fixed depths and sizes, so a new
// radius means setting those again.
void DressHead(Node& head, const BodyStyle& s, Paint& paint) {
    const float c = FighterSkeleton::kHeadCentre, r = FighterSkeleton::kHeadRadius;
    AddPart(head, "Face", Kit::Ball(), paint.Lit(s.face), {0, c, 0}, Vector3(r * 2));
    AddPart(head, "Nose", Kit::Bead(), paint.Lit(Colors::Darker(s.face, 0.08f)), {0, c - 0.03f, r - 0.01f},
            Vector3(0.075f));
    for (float x : {-1.0f, 1.0f})
        AddPart(head, "Cheek", Kit::Bead(), paint.Lit({0.98f, 0.6f, 0.6f, 1}), {0.15f * x, c - 0.07f, 0.2f},
                {0.08f, 0.05f, 0.05f});
    // Goggles replace the eyes and the mouth, not just cover them. The hat below is chosen
    // separately, so a head can wear both.
    if (s.goggles) {
        AddPart(head, "GoggleBand", Kit::Ring(0.12f), paint.Lit(Colors::kCoal), {0, c + 0.03f, 0},
                {0.58f, 0.5f, 0.58f});
        for (float x : {-1.0f, 1.0f})
            AddPart(head, "Lens", Kit::Bead(), paint.Unlit({0.72f, 0.95f, 1.0f, 1}),
                    {0.1f * x, c + 0.03f, 0.24f}, {0.13f, 0.11f, 0.07f});
    } else {
        for (float x : {-1.0f, 1.0f}) {
            AddPart(head, "Eye", Kit::Bead(), paint.Lit(Colors::kCoal), {0.1f * x, c + 0.03f, 0.235f},
                    {0.065f, 0.085f, 0.05f});
            // The 0.015 is not multiplied by x: both glints shift the same way, to 0.115 and
            // -0.085, as one light would place them. Mirroring it would make the eyes look
            // crossed.
            AddPart(head, "Glint", Kit::Bead(), paint.Unlit(Colors::kWhite),
                    {0.1f * x + 0.015f, c + 0.05f, 0.258f}, Vector3(0.022f));
        }
        AddPart(head, "Mouth", Kit::Bead(), paint.Lit({0.55f, 0.22f, 0.2f, 1}), {0, c - 0.1f, 0.235f},
                {0.07f, 0.025f, 0.03f});
    }
    if (s.beanie) {
        auto hat = paint.Lit(s.hat);
        AddPart(head, "Beanie", Kit::Ball(), hat, {0, c + 0.1f, -0.01f}, {0.6f, 0.5f, 0.6f});
        AddPart(head, "Cuff", Kit::Ring(0.12f), paint.Lit(Colors::Darker(s.hat, 0.12f)),
                {0, c + 0.07f, -0.01f}, {0.6f, 0.55f, 0.6f}, {-6, 0, 0});
    }
}

// `side` is 1 for the right arm and -1 for the left. Only the thumb uses it: x becomes -0.045 on
// the right and 0.045 on the left, inwards on both hands.
void DressArm(Node& upper, Node& lower, Node& hand, const BodyStyle& s, Paint& paint, float side) {
    AddPart(upper, "Sleeve", Kit::Capsule(), paint.Lit(s.jacket), {0, -0.08f, 0}, {0.3f, 0.3f, 0.3f});
    AddPart(lower, "Sleeve", Kit::Capsule(), paint.Lit(Colors::Darker(s.jacket, 0.06f)), {0, -0.07f, 0},
            {0.26f, 0.26f, 0.26f});
    auto mitten = paint.Lit(s.mittens);
    AddPart(hand, "Mitten", Kit::Pebble(), mitten, {0, -0.02f, 0}, {0.15f, 0.16f, 0.14f});
    AddPart(hand, "Thumb", Kit::Bead(), mitten, {-0.045f * side, 0.0f, 0.05f}, Vector3(0.07f));
}

void DressLeg(Node& upper, Node& lower, const BodyStyle& s, Paint& paint) {
    AddPart(upper, "Trouser", Kit::Capsule(), paint.Lit(s.trousers), {0, -0.08f, 0}, Vector3(0.34f));
    AddPart(lower, "Trouser", Kit::Capsule(), paint.Lit(Colors::Darker(s.trousers, 0.05f)), {0, -0.08f, 0},
            Vector3(0.3f));
    // The boot is 0.27 long and centred at z 0.045, so it reaches 0.18 forwards but only 0.09
    // back: a toe and a heel.
    AddPart(lower, "Boot", Kit::Pebble(), paint.Lit(s.boots), {0, -0.17f, 0.045f}, {0.19f, 0.13f, 0.27f});
}

}  // namespace

FighterBody DressFighter(const Platform::Ragdoll& doll, const BodyStyle& style, Paint& paint) {
    FighterBody body;
    // The pivot's name is part of a contract with the clips, which key their squash on the torso
    // by path. Head, arms and legs are dressed on their own bones, outside this pivot.
    Node* torso = AddPivot(*doll.spine, std::string(FighterSkeleton::kTorsoName),
                           {0, FighterSkeleton::kTorsoCentre, 0});
    DressTorso(*torso, style, paint);
    DressHead(*doll.head, style, paint);
    AddPart(*doll.pelvis, "Hips", Kit::Pebble(), paint.Lit(style.trousers), {0, 0, 0}, {0.5f, 0.34f, 0.42f});
    Node* spine = doll.spine;
    Node* pelvis = doll.pelvis;
    // Paths are relative to the spine, and to the pelvis for the legs. They must match the doll's
    // bone names exactly, since each node found is used straight away.
    DressArm(*spine->Find("UpperArm.L"), *spine->Find("UpperArm.L/LowerArm.L"), *doll.leftHand, style, paint,
             -1);
    DressArm(*spine->Find("UpperArm.R"), *spine->Find("UpperArm.R/LowerArm.R"), *doll.rightHand, style, paint,
             1);
    DressLeg(*pelvis->Find("UpperLeg.L"), *pelvis->Find("UpperLeg.L/LowerLeg.L"), style, paint);
    DressLeg(*pelvis->Find("UpperLeg.R"), *pelvis->Find("UpperLeg.R/LowerLeg.R"), style, paint);
    // Plain pointers into the doll's own nodes: the result owns nothing and must not be used after
    // the doll is gone.
    body.torso = torso;
    body.head = doll.head;
    return body;
}

}  // namespace Game
