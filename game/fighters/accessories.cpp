// Accessories, in the head bone's space: the head's centre is kHeadCentre above the bone, its
// radius kHeadRadius, the face looks along +z. Each one is shaped to read from above and behind,
// the way the player's camera sees the own fighters.
#include "game/fighters/accessories.h"

#include <cmath>
#include <vector>

#include "game/fighters/fighter_skeleton.h"
#include "platform/engine/node.h"
#include "platform/render/mesh_kit.h"

namespace Game {
namespace {

using Platform::Color;
using Platform::Node;
using Platform::Vector3;
namespace Kit = Platform::MeshKit;

// Every placement on the head starts from kC, so a change of the skeleton's head height carries
// the accessories along. Sideways offsets and sizes are plain numbers fitted by eye to the present
// head and do not follow it.
constexpr float kC = FighterSkeleton::kHeadCentre;
constexpr float kR = FighterSkeleton::kHeadRadius;

// An arc over the head from ear to ear, of radius `r` about the head's centre.
std::shared_ptr<Platform::Mesh> HeadBand(float r, float thickness) {
    // The key has to name every number the lambda builds from, or two different bands would share
    // one mesh. std::to_string writes six decimals, so 0.33 and 0.035 give
    // "headband0.330000/0.035000".
    return Kit::Cached("headband" + std::to_string(r) + "/" + std::to_string(thickness), [r, thickness] {
        std::vector<Vector3> path;
        std::vector<float> radii;
        // Eleven points, 18 degrees apart: i = 0 is (r, 0) at one ear, i = 5 is (0, r) at the top,
        // i = 10 is (-r, 0) at the other ear. Each pass adds one radius too, as the tube takes one
        // per point.
        for (int i = 0; i <= 10; ++i) {
            const float a = 3.14159265f * static_cast<float>(i) / 10.0f;
            path.emplace_back(r * std::cos(a), r * std::sin(a), 0.0f);
            radii.push_back(thickness);
        }
        return Kit::Tube(path, radii, 6);
    });
}

std::shared_ptr<Platform::Mesh> Antler() {
    return Kit::Cached("antler", [] {
        // Main beam up and out, with one tine forward: one tube, doubled back along the beam.
        const std::vector<Vector3> path = {{0, 0, 0},
                                           {0.05f, 0.12f, 0},
                                           {0.1f, 0.22f, -0.02f},
                                           {0.17f, 0.3f, -0.04f},
                                           {0.25f, 0.36f, -0.03f}};
        // One radius for each of the five path points, thinning from 0.035 at the root to 0.012 at
        // the tip. A point added to the path needs a radius here as well.
        return Kit::Tube(path, {0.035f, 0.032f, 0.03f, 0.026f, 0.012f}, 6);
    });
}

// Starts at its own origin so that Antlers can set it on the beam's third point, (0.1, 0.22,
// -0.02). Its root radius of 0.026 is less than the beam's 0.03 there, which hides the joint
// inside the beam.
std::shared_ptr<Platform::Mesh> AntlerTine() {
    return Kit::Cached("antler-tine", [] {
        return Kit::Tube({{0, 0, 0}, {0.02f, 0.08f, 0.05f}, {0.03f, 0.15f, 0.07f}}, {0.026f, 0.02f, 0.01f},
                         6);
    });
}

// Adds trim alone: AccessoryReplacesHat answers false for this one, so the hat under the stripe
// and the bobble has to come from elsewhere.
void BobbleHat(Node& head, const SkinLook& s, Paint& paint) {
    auto trim = paint.Lit(s.accessoryColor);
    AddPart(head, "Stripe", Kit::Ring(0.12f), trim, {0, kC + 0.2f, -0.01f}, {0.56f, 0.5f, 0.56f});
    AddPart(head, "Bobble", Kit::Bead(), trim, {0, kC + 0.37f, -0.03f}, Vector3(0.18f));
}

void Helmet(Node& head, const SkinLook& s, Paint& paint) {
    auto shell = paint.Lit(s.hat);
    AddPart(head, "Shell", Kit::Ball(), shell, {0, kC + 0.12f, -0.01f}, {0.64f, 0.5f, 0.66f});
    // Centred at z -0.06 with a depth of 0.8, the brim reaches about 0.46 behind the head's axis
    // and 0.34 ahead of it, so it shows more from behind.
    AddPart(head, "Brim", Kit::Drum(), shell, {0, kC + 0.05f, -0.06f}, {0.72f, 0.035f, 0.8f}, {-8, 0, 0});
    AddPart(head, "Ridge", Kit::Cube(), paint.Lit(Colors::Darker(s.hat, 0.15f)), {0, kC + 0.35f, -0.02f},
            {0.07f, 0.07f, 0.52f});
    AddPart(head, "Badge", Kit::Star(5, 0.5f), paint.Lit(s.accessoryColor), {0, kC + 0.2f, 0.3f},
            {0.16f, 0.16f, 0.05f}, {-30, 0, 0});
}

void Crown(Node& head, const SkinLook& s, Paint& paint) {
    auto gold = paint.Unlit(s.accessoryColor);
    const float y = kC + 0.22f;
    AddPart(head, "Band", Kit::Ring(0.1f), gold, {0, y, 0}, {0.56f, 1.1f, 0.56f});
    for (int i = 0; i < 5; ++i) {
        // Five points stand 72 degrees apart. The added quarter turn puts the first at x = 0, z =
        // 0.26, right over the face and above the ruby; without it the ring of points would start
        // at the side.
        const float a = 6.2831853f * static_cast<float>(i) / 5.0f + 1.5707963f;
        const Vector3 at(0.26f * std::cos(a), y + 0.1f, 0.26f * std::sin(a));
        AddPart(head, "Point", Kit::Spike(), gold, at, {0.1f, 0.17f, 0.1f});
        AddPart(head, "Pearl", Kit::Bead(), paint.Unlit(Colors::kWhite), at + Vector3(0, 0.1f, 0),
                Vector3(0.045f));
    }
    AddPart(head, "Ruby", Kit::Bead(), paint.Unlit({0.9f, 0.1f, 0.2f, 1}), {0, y, 0.28f},
            {0.07f, 0.07f, 0.04f});
    // Set on the diagonal at (0.2, 0.2), about 0.28 from the axis like the ruby, and turned 45
    // degrees so that its thin side lies against the band.
    AddPart(head, "Sapphire", Kit::Bead(), paint.Unlit({0.2f, 0.4f, 1.0f, 1}), {0.2f, y, 0.2f},
            {0.05f, 0.05f, 0.03f}, {0, 45, 0});
}

void Horns(Node& head, const SkinLook& s, Paint& paint) {
    auto cap = paint.Lit(s.hat);
    AddPart(head, "Cap", Kit::Ball(), cap, {0, kC + 0.1f, -0.01f}, {0.62f, 0.5f, 0.62f});
    AddPart(head, "Rim", Kit::Ring(0.12f), paint.Lit(Colors::Darker(s.hat, 0.3f)), {0, kC + 0.07f, -0.01f},
            {0.62f, 0.6f, 0.62f});
    AddPart(head, "Rivet", Kit::Bead(), paint.Lit(Colors::Darker(s.hat, 0.3f)), {0, kC + 0.2f, 0.26f},
            Vector3(0.06f));
    auto horn = paint.Lit(s.accessoryColor);
    // The pair is mirrored by turning three signs together: the bend given to Kit::Horn, the x
    // offset and the roll. A change to one horn needs the same change with opposite signs on the
    // other.
    AddPart(head, "Horn", Kit::Horn(1.4f), horn, {-0.24f, kC + 0.12f, 0}, Vector3(0.58f), {0, 0, 60});
    AddPart(head, "Horn", Kit::Horn(-1.4f), horn, {0.24f, kC + 0.12f, 0}, Vector3(0.58f), {0, 0, -60});
}

void Headphones(Node& head, const SkinLook& s, Paint& paint) {
    auto band = paint.Lit(s.accessoryColor);
    // The radius is already in the mesh, so the band is placed at scale 1; scaling it would
    // thicken the tube along with the arc.
    AddPart(head, "Band", HeadBand(0.33f, 0.035f), band, {0, kC + 0.02f, 0}, Vector3(1.0f));
    for (float x : {-1.0f, 1.0f}) {
        // The 90 degree roll lays the drum's axis along x, so its flat side faces the ear. The
        // cup's outer side is then at 0.3 + 0.05 = 0.35, and the 0.03 thick face centred on 0.355
        // stands about 0.02 proud of it.
        AddPart(head, "Cup", Kit::Drum(), band, {0.3f * x, kC, 0}, {0.2f, 0.1f, 0.2f}, {0, 0, 90});
        AddPart(head, "CupFace", Kit::Drum(), paint.Lit(s.scarf), {0.355f * x, kC, 0}, {0.13f, 0.03f, 0.13f},
                {0, 0, 90});
    }
}

void TopHat(Node& head, const SkinLook& s, Paint& paint) {
    auto felt = paint.Lit(s.hat);
    // The parts hang from one pivot, so the whole hat tilts as a piece and their heights are
    // measured from its base, not from the head bone.
    Node* hat = AddPivot(head, "TopHat", {0, kC + 0.22f, -0.02f}, {-6, 0, 4});
    AddPart(*hat, "Crown", Kit::Drum(), felt, {0, 0.22f, 0}, {0.4f, 0.4f, 0.4f});
    AddPart(*hat, "Brim", Kit::Drum(), felt, {0, 0.03f, 0}, {0.64f, 0.035f, 0.64f});
    // Slightly wider than the crown, 0.415 against 0.4, so that the band's surface lies outside
    // the felt instead of fighting with it for the same pixels.
    AddPart(*hat, "Band", Kit::Drum(), paint.Lit(s.accessoryColor), {0, 0.08f, 0}, {0.415f, 0.08f, 0.415f});
}

void Cap(Node& head, const SkinLook& s, Paint& paint) {
    AddPart(head, "Dome", Kit::Ball(), paint.Lit(s.hat), {0, kC + 0.13f, -0.01f}, {0.6f, 0.4f, 0.6f});
    auto trim = paint.Lit(s.accessoryColor);
    // A ball pressed flat: its rear part is buried in the dome, and the front comes out over the
    // brow, to about z = 0.42, tipped down by 8 degrees.
    AddPart(head, "Visor", Kit::Ball(), trim, {0, kC + 0.1f, 0.26f}, {0.4f, 0.04f, 0.32f}, {8, 0, 0});
    AddPart(head, "Button", Kit::Bead(), trim, {0, kC + 0.33f, -0.01f}, Vector3(0.07f));
}

void Antlers(Node& head, const SkinLook& s, Paint& paint) {
    auto bone = paint.Lit(s.accessoryColor);
    for (float x : {-1.0f, 1.0f}) {
        // The antler mesh branches towards +x: the left one is turned round.
        Node* root = AddPivot(head, "Antler", {0.12f * x, kC + 0.26f, -0.02f}, {0, x > 0 ? 0.0f : 180.0f, 0});
        AddPart(*root, "Beam", Antler(), bone, {0, 0, 0}, Vector3(1.0f));
        AddPart(*root, "Tine", AntlerTine(), bone, {0.1f, 0.22f, -0.02f}, Vector3(1.0f));
    }
    // The one placement that uses the head's radius: the bead's centre lies 0.01 outside the face,
    // so about half of it shows whatever the head's size.
    AddPart(head, "RedNose", Kit::Bead(), paint.Unlit({0.95f, 0.12f, 0.12f, 1}), {0, kC - 0.03f, kR + 0.01f},
            Vector3(0.12f));
}

// The wings go on the torso, so they stay with the back when the head turns; this is why
// AddAccessory needs both nodes. Multiplying the offset and the angles by x mirrors the second
// wing.
void Halo(Node& head, Node& torso, const SkinLook& s, Paint& paint) {
    AddPart(head, "Halo", Kit::Ring(0.16f), paint.Unlit(s.accessoryColor), {0, kC + 0.5f, -0.02f},
            {0.46f, 0.9f, 0.46f}, {-10, 0, 0});
    auto feather = paint.Lit(Colors::kWhite);
    for (float x : {-1.0f, 1.0f})
        AddPart(torso, "Wing", Kit::Pebble(), feather, {0.17f * x, 0.1f, -0.31f}, {0.1f, 0.42f, 0.26f},
                {0, 25 * x, 40 * x});
}

// The band's ends, 0.345 out, fall inside the muffs, which are centred at 0.3 and 0.17 wide, so no
// open tube end shows. The radius and thickness differ from the headphones' and so give a mesh of
// their own.
void Earmuffs(Node& head, const SkinLook& s, Paint& paint) {
    AddPart(head, "Band", HeadBand(0.345f, 0.03f), paint.Lit(Colors::Darker(s.accessoryColor, 0.35f)),
            {0, kC + 0.04f, -0.02f}, Vector3(1.0f));
    auto fluff = paint.Lit(s.accessoryColor);
    for (float x : {-1.0f, 1.0f})
        AddPart(head, "Muff", Kit::Pebble(), fluff, {0.3f * x, kC + 0.02f, -0.01f}, {0.17f, 0.22f, 0.2f});
}

void WizardHat(Node& head, const SkinLook& s, Paint& paint) {
    auto felt = paint.Lit(s.hat);
    Node* hat = AddPivot(head, "WizardHat", {0, kC + 0.2f, -0.02f}, {-12, 0, 0});
    AddPart(*hat, "Brim", Kit::Drum(), felt, {0, 0, 0}, {0.74f, 0.035f, 0.74f});
    // The cone runs from the brim to 0.7 above it, narrowing from a radius of 0.25. The stars are
    // set by that slope: at height 0.18 the radius is about 0.186, so the front star sits at z =
    // 0.19. Reshaping the cone means moving the stars.
    AddPart(*hat, "Cone", Kit::Spike(), felt, {0, 0.35f, 0}, {0.5f, 0.7f, 0.5f});
    auto starPaint = paint.Unlit(s.accessoryColor);
    AddPart(*hat, "Star", Kit::Star(5, 0.45f), starPaint, {0, 0.18f, 0.19f}, {0.14f, 0.14f, 0.03f},
            {-20, 0, 0});
    AddPart(*hat, "Star", Kit::Star(5, 0.45f), starPaint, {0.13f, 0.38f, -0.04f}, {0.09f, 0.09f, 0.03f},
            {-15, 90, 0});
    AddPart(*hat, "Star", Kit::Star(5, 0.45f), starPaint, {-0.1f, 0.26f, -0.13f}, {0.1f, 0.1f, 0.03f},
            {15, -140, 0});
    AddPart(*hat, "Tip", Kit::Star(5, 0.45f), starPaint, {0, 0.73f, 0}, {0.13f, 0.13f, 0.04f});
}

void Propeller(Node& head, const SkinLook& s, Paint& paint) {
    const float top = kC + 0.35f;
    AddPart(head, "Stem", Kit::Drum(), paint.Lit(Colors::kGold), {0, top + 0.05f, -0.02f},
            {0.04f, 0.12f, 0.04f});
    // The stem is 0.12 high about top + 0.05, so it ends at top + 0.11, exactly where the rotor's
    // pivot sits. Both blades and the hub turn with that pivot.
    Node* rotor = AddPivot(head, "Rotor", {0, top + 0.11f, -0.02f}, {0, 20, 0});
    AddPart(*rotor, "Blade", Kit::Ball(), paint.Lit(s.accessoryColor), {0, 0, 0}, {0.8f, 0.03f, 0.15f});
    // Raised by 0.006 so that the crossing blades do not share one surface where they overlap at
    // the hub.
    AddPart(*rotor, "Blade", Kit::Ball(), paint.Lit(Colors::kGold), {0, 0.006f, 0}, {0.15f, 0.03f, 0.8f});
    AddPart(*rotor, "Hub", Kit::Bead(), paint.Lit(s.accessoryColor), {0, 0.015f, 0}, Vector3(0.09f));
}

void Bow(Node& head, const SkinLook& s, Paint& paint) {
    auto ribbon = paint.Lit(s.accessoryColor);
    // The pivot places and tilts the bow to one side of the head; the loops and the knot inside it
    // are laid out as if it were upright and centred.
    Node* bow = AddPivot(head, "Bow", {0.13f, kC + 0.33f, 0.04f}, {-20, 0, -25});
    for (float x : {-1.0f, 1.0f})
        AddPart(*bow, "Loop", Kit::Pebble(), ribbon, {0.12f * x, 0, 0}, {0.22f, 0.16f, 0.09f},
                {0, 0, 20 * x});
    AddPart(*bow, "Knot", Kit::Bead(), paint.Lit(Colors::Darker(s.accessoryColor, 0.15f)), {0, 0, 0.01f},
            {0.08f, 0.09f, 0.09f});
}

void Mohawk(Node& head, const SkinLook& s, Paint& paint) {
    AddPart(head, "Hair", Kit::Ball(), paint.Lit(s.hat), {0, kC + 0.07f, -0.02f}, {0.57f, 0.46f, 0.57f});
    auto crest = paint.Lit(s.accessoryColor);
    for (int i = 0; i < 6; ++i) {
        const float a = 55.0f - 25.0f * static_cast<float>(i);  // from the brow over the top to the nape
        // The same angle places the spike on a circle of radius 0.27 and tilts it, so each one
        // points straight out from the scalp. The angles run 55, 30, 5, -20, -45, -70.
        const float rad = a * 3.14159265f / 180.0f;
        const Vector3 at(0, kC + 0.05f + 0.27f * std::cos(rad), -0.02f + 0.27f * std::sin(rad));
        // The height falls off from the middle of the row: 0.285 for the first and last spike,
        // 0.345 for the two in the centre.
        AddPart(head, "Spike", Kit::Spike(), crest, at,
                {0.1f, 0.36f - 0.03f * std::abs(2.5f - static_cast<float>(i)), 0.2f}, {a, 0, 0});
    }
}

void Bunny(Node& head, const SkinLook& s, Paint& paint) {
    auto fur = paint.Lit(s.accessoryColor);
    auto inner = paint.Lit({0.99f, 0.62f, 0.72f, 1});
    for (float x : {-1.0f, 1.0f}) {
        // The pivot is at the ear's root, so the lean back and the outward tilt swing the whole
        // ear from there. The fur reaches slightly below the pivot, which keeps the root sunk in
        // the hat.
        Node* ear = AddPivot(head, "Ear", {0.11f * x, kC + 0.3f, -0.02f}, {-10, 0, -14 * x});
        AddPart(*ear, "Fur", Kit::Ball(), fur, {0, 0.3f, 0}, {0.16f, 0.66f, 0.09f});
        // Moved forward so that the pink comes out about 0.005 in front of the fur; at the same
        // depth as the fur it would be swallowed by it.
        AddPart(*ear, "Inner", Kit::Ball(), inner, {0, 0.3f, 0.035f}, {0.09f, 0.48f, 0.03f});
    }
}

}  // namespace

// The accessories listed are those that cover the skull with a piece painted in the skin's hat
// colour. A new one of that sort must be added here, since the default silently answers false.
bool AccessoryReplacesHat(Accessory accessory) {
    switch (accessory) {
        case Accessory::Helmet:
        case Accessory::TopHat:
        case Accessory::Cap:
        case Accessory::WizardHat:
        case Accessory::Mohawk:
        case Accessory::Horns:
            return true;
        default:
            return false;
    }
}

// Parts are only added and nothing earlier is taken off, so a fighter's head should go through
// here once. The switch has no default, which lets a compiler that checks enum switches point out
// an accessory without a builder.
void AddAccessory(Node& head, Node& torso, const SkinLook& skin, Paint& paint) {
    switch (skin.accessory) {
        case Accessory::None:
            break;
        case Accessory::BobbleHat:
            BobbleHat(head, skin, paint);
            break;
        case Accessory::Helmet:
            Helmet(head, skin, paint);
            break;
        case Accessory::Crown:
            Crown(head, skin, paint);
            break;
        case Accessory::Horns:
            Horns(head, skin, paint);
            break;
        case Accessory::Headphones:
            Headphones(head, skin, paint);
            break;
        case Accessory::TopHat:
            TopHat(head, skin, paint);
            break;
        case Accessory::Cap:
            Cap(head, skin, paint);
            break;
        case Accessory::Antlers:
            Antlers(head, skin, paint);
            break;
        case Accessory::Halo:
            Halo(head, torso, skin, paint);
            break;
        case Accessory::Earmuffs:
            Earmuffs(head, skin, paint);
            break;
        case Accessory::WizardHat:
            WizardHat(head, skin, paint);
            break;
        case Accessory::Propeller:
            Propeller(head, skin, paint);
            break;
        case Accessory::Bow:
            Bow(head, skin, paint);
            break;
        case Accessory::Mohawk:
            Mohawk(head, skin, paint);
            break;
        case Accessory::Bunny:
            Bunny(head, skin, paint);
            break;
    }
}

}  // namespace Game
