// Obstacle looks: a snowman of three balls and a stepped wall of snow bricks, each dressed in its
// setting's trims. The front is +z; obstacles on the bots' half are turned round by the game.
#include "game/obstacles/obstacle_looks.h"

#include <cmath>

#include "game/art/effects.h"
#include "game/art/look_parts.h"
#include "game/art/setting_theme.h"
#include "game/core/game_layers.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_kit.h"
#include "platform/render/particle_system.h"

namespace Game {
namespace {

using Platform::Color;
using Platform::Node;
using Platform::Vector3;
namespace Kit = Platform::MeshKit;

// Both builders hang a tree of nodes, colliders and meshes on the root they are given and return
// plain pointers into it, which the game uses to wire its own components. The root gets one large
// collider for the whole obstacle, and each part that can come loose gets its own node and
// collider. Trims are parented to the ball or brick they dress, so they go wherever it goes.
// Breaking is only prepared here: landing points for the snowman's balls, kinematic bodies and a
// suggested push for the wall's pieces.
constexpr float kFallenPieceSleepDelay = 0.5f;

// The height `y` is that of the ball's centre above the root; `radius` is that of the drawn ball,
// not of its collider.
struct BallSpec {
    const char* name;
    float y;
    float radius;
};
constexpr Color kBrickBlue{0.74f, 0.82f, 0.96f, 1};

// The balls sink into one another so that no gap shows: the bottom one ends at 0.42 + 0.45 = 0.87,
// the middle one starts at 1.04 - 0.33 = 0.71. Change one height or radius and its neighbours must
// follow.
constexpr BallSpec kBottom{"BottomBall", 0.42f, 0.45f};
constexpr BallSpec kMiddle{"MiddleBall", 1.04f, 0.33f};
constexpr BallSpec kTop{"TopBall", 1.52f, 0.25f};

SnowmanBall AddBall(Node& root, const BallSpec& spec, const SettingTheme& theme, Paint& paint) {
    SnowmanBall ball;
    ball.node = AddPivot(root, spec.name, {0, spec.y, 0});
    ball.node->SetTag("Destructible");
    AddPart(*ball.node, "Snow", Kit::Ball(), paint.Lit(theme.snow), {0, 0, 0}, Vector3(spec.radius * 2));
    // The collider is 0.03 smaller than the drawn ball. For the bottom ball that gives 0.42, just
    // its centre height, so it touches y = 0 while the mesh dips slightly below.
    ball.collider = ball.node->AddComponent<Platform::SphereCollider>(spec.radius - 0.03f);
    Node* hit = AddPivot(root, std::string(spec.name) + "Hit", {0, spec.y, 0});
    ball.hitParticle = Effects::MakeSnowBurst(*hit, Effects::kPuffColor, 16);
    return ball;
}

// Offsets are measured from the top ball's centre and mostly built on its radius, so face and hat
// follow a change of kTop. The switch has no default: a setting without a case would leave the
// head bare.
void FaceAndHat(Node& top, LevelSetting setting, const SettingTheme& theme, Paint& paint) {
    const float r = kTop.radius;
    auto coal = paint.Lit(Colors::kCoal);
    for (float x : {-1.0f, 1.0f})
        AddPart(top, "Eye", Kit::Bead(), coal, {0.08f * x, 0.05f, r - 0.02f}, Vector3(0.06f));
    AddPart(top, "Nose", Kit::Spike(), paint.Lit(Colors::kCarrot), {0, -0.01f, r + 0.08f},
            {0.08f, 0.2f, 0.08f}, {90, 0, 0});
    for (int i = 0; i < 5; ++i) {
        // The angle runs from -0.56 to 0.56, and its absolute value lifts the ends of the row
        // about 0.011 above the middle bead, which curves the mouth upwards.
        const float a = (static_cast<float>(i) - 2.0f) * 0.28f;
        AddPart(top, "Smile", Kit::Bead(), coal,
                {0.1f * std::sin(a), -0.09f + 0.02f * std::abs(a), r - 0.03f}, Vector3(0.03f));
    }
    switch (setting) {
        case LevelSetting::Snow: {
            auto black = paint.Lit({0.12f, 0.12f, 0.15f, 1});
            AddPart(top, "HatBrim", Kit::Drum(), black, {0, r - 0.04f, 0}, {0.42f, 0.03f, 0.42f});
            AddPart(top, "HatCrown", Kit::Drum(), black, {0, r + 0.1f, 0}, {0.28f, 0.26f, 0.28f});
            AddPart(top, "HatBand", Kit::Drum(), paint.Lit(theme.trim), {0, r + 0.01f, 0},
                    {0.29f, 0.05f, 0.29f});
            break;
        }
        case LevelSetting::SharpRocks:
            AddPart(top, "RockHelmet", Kit::Stone(5, 0.5f), paint.Lit(theme.accentDark), {0, r - 0.02f, 0},
                    {0.46f, 0.26f, 0.44f});
            break;
        case LevelSetting::Crystals:
            for (int i = 0; i < 3; ++i) {
                // The angles -0.5, 0 and 0.5 spread the gems sideways and tilt them by 20, 0 and
                // -20 degrees, so the outer two lean away from the tall middle one.
                const float a = static_cast<float>(i - 1) * 0.5f;
                AddPart(top, "Crystal", Kit::Gem(5), paint.Unlit(i == 1 ? theme.accent : theme.accentDark),
                        {0.12f * std::sin(a), r - 0.05f, 0.02f}, {0.1f, i == 1 ? 0.3f : 0.2f, 0.1f},
                        {0, 0, -a * 40.0f});
            }
            break;
        case LevelSetting::StoneHenge:
            AddPart(top, "SlabHat", Kit::Cube(), paint.Lit(theme.accent), {0, r + 0.02f, 0},
                    {0.44f, 0.09f, 0.3f}, {0, 0, 6});
            break;
        case LevelSetting::RoundRocks:
            AddPart(top, "Beanie", Kit::Ball(), paint.Lit(theme.trim), {0, r - 0.06f, 0},
                    {0.46f, 0.34f, 0.46f});
            AddPart(top, "Bobble", Kit::Bead(), paint.Lit(Colors::kWhite), {0, r + 0.12f, 0}, Vector3(0.11f));
            break;
    }
}

void ArmsAndButtons(Node& middle, LevelSetting setting, const SettingTheme& theme, Paint& paint) {
    const float r = kMiddle.radius;
    auto twig = paint.Lit(Colors::kTwig);
    for (float x : {-1.0f, 1.0f}) {
        // The pivot carries the tilt, mirrored by the sign of x, so the twig and finger are placed
        // along the arm's own up axis and need no angles worked out for each side.
        Node* arm = AddPivot(middle, "Arm", {r * 0.85f * x, 0.05f, 0}, {0, 0, -65 * x});
        AddPart(*arm, "Twig", Kit::Drum(), twig, {0, 0.24f, 0}, {0.035f, 0.5f, 0.035f});
        AddPart(*arm, "Finger", Kit::Drum(), twig, {0.05f * x, 0.46f, 0}, {0.025f, 0.16f, 0.025f},
                {0, 0, -35 * x});
    }
    const bool glow = setting == LevelSetting::Crystals;
    const Color dot = setting == LevelSetting::Snow ? Colors::kCoal : theme.accentDark;
    for (float y : {0.12f, -0.04f, -0.2f}) {
        // Finds the ball's surface at height y, so each button sits on the curve: at y = -0.2, z
        // is about 0.26, against 0.33 near the middle. The clamp keeps the root real if a button
        // is ever placed beyond the radius.
        const float z = std::sqrt(std::max(0.0f, r * r - y * y));
        AddPart(middle, "Button", Kit::Bead(), glow ? paint.Unlit(theme.accent) : paint.Lit(dot),
                {0, y, z - 0.015f}, Vector3(0.065f));
    }
    // At 0.27 above the middle ball's centre the scarf lies at height 1.31, between the top ball's
    // underside at 1.27 and the middle ball's crown at 1.37, and so covers the joint.
    AddPart(middle, "Scarf", Kit::Ring(0.2f), paint.Lit(theme.trim), {0, r - 0.06f, 0},
            {0.52f, 0.55f, 0.52f});
    AddPart(middle, "ScarfTail", Kit::Cube(), paint.Lit(theme.trim), {0.12f, r - 0.2f, r * 0.7f},
            {0.09f, 0.24f, 0.04f}, {-25, 0, 10});
}

// One brick: a kinematic body with its collider (a little narrower than the brick, so no two
// pieces overlap when they all turn dynamic at once; as tall as it, so none drops) and the mesh.
// Every piece gets the same push when the wall breaks, so their masses differ: light bricks fly far,
// heavy ones barely move, and the wall bursts apart instead of sliding off as one block.
Platform::RigidBody* AddBrick(Node& root, const Vector3& at, const Vector3& size,
                              std::shared_ptr<Platform::Mesh> mesh,
                              std::shared_ptr<Platform::Material> material, const Vector3& meshScale,
                              float mass) {
    Node* brick = AddPivot(root, "Piece", at);
    auto* body = brick->AddComponent<Platform::RigidBody>();
    body->SetMass(mass);
    body->SetKinematic(true);
    body->SetAngularDrag(0.8f);
    // Fallen bricks lie about for the rest of the level: asleep soon after they stop, they cost nothing.
    body->SetSleepDelay(kFallenPieceSleepDelay);
    brick->AddComponent<Platform::BoxCollider>(size - Vector3(0.03f, 0, 0.03f));
    // Only the mesh takes meshScale; the collider above keeps to the plain brick size, so an
    // oversized stone can bulge without pushing its neighbours when the wall breaks.
    AddPart(*brick, "Look", std::move(mesh), std::move(material), {0, 0, 0}, meshScale);
    return body;
}

}  // namespace

SnowmanLook BuildSnowmanLook(Node& root, LevelSetting setting) {
    Platform::Engine::ConstructionScope scope;
    const SettingTheme& theme = ThemeOf(setting);
    Paint paint;
    SnowmanLook look;
    look.root = &root;
    root.SetLayer(GameLayers::Obstacle);
    root.SetTag("Destructible");
    // The box is 0.9 + 0.9 = 1.8 deep, so it reaches 0.9 from the centre where the bottom ball
    // ends at 0.45. Only kBottom is counted, so it must stay the widest ball for the margin to
    // hold.
    const float depth = kBottom.radius * 2 + kSnowmanColliderMargin * 2;
    look.mainCollider =
        root.AddComponent<Platform::BoxCollider>(Vector3(1.0f, 2.05f, depth), Vector3(0, 1.02f, 0));
    look.bottom = AddBall(root, kBottom, theme, paint);
    look.middle = AddBall(root, kMiddle, theme, paint);
    look.top = AddBall(root, kTop, theme, paint);
    ArmsAndButtons(*look.middle.node, setting, theme, paint);
    FaceAndHat(*look.top.node, setting, theme, paint);
    // The landing points lie on opposite sides, clear of the bottom ball: the middle one is about
    // 0.87 from the centre, more than the two radii together (0.45 + 0.33 = 0.78). As children of
    // the root they turn with the obstacle.
    look.transformForMiddleNowBall = AddPivot(root, "MiddleBallLanding", {0.85f, 0, -0.2f});
    look.transformForTopNowBall = AddPivot(root, "TopBallLanding", {-0.75f, 0, 0.3f});
    Node* hit = AddPivot(root, "Hit", {0, 1.0f, 0});
    look.hitParticle = Effects::MakeSnowBurst(*hit, Effects::kPuffColor, 22);
    return look;
}

SnowWallLook BuildSnowWallLook(Node& root, LevelSetting setting) {
    Platform::Engine::ConstructionScope scope;
    const SettingTheme& theme = ThemeOf(setting);
    Paint paint;
    SnowWallLook look;
    look.root = &root;
    root.SetLayer(GameLayers::Obstacle);
    root.SetTag("Destructible");
    constexpr float kWidth = 0.48f, kHeight = 0.33f, kDepth = 0.42f, kGap = 0.02f;
    // A little larger than the stack, which is 1.98 wide and about 0.99 high, so the snowball
    // meets this box before the untagged pieces.
    look.mainCollider =
        root.AddComponent<Platform::BoxCollider>(Vector3(2.1f, 1.08f, 0.6f), Vector3(0, 0.54f, 0));

    // Packed snow in two blues, so the bricks read against the white ground.
    auto snow = paint.Lit(Colors::Mix(theme.snow, kBrickBlue, 0.55f));
    auto shade = paint.Lit(kBrickBlue);
    auto cap = paint.Lit(theme.snow);
    const Vector3 size(kWidth, kHeight, kDepth);
    for (int row = 0; row < 3; ++row) {
        const int count = 4 - row;
        for (int i = 0; i < count; ++i) {
            // Centres the row on the root. Four bricks stand at -0.75, -0.25, 0.25 and 0.75, the
            // three above them at -0.5, 0 and 0.5, so each upper brick covers a joint.
            const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * (kWidth + kGap);
            const Vector3 at(x, kHeight * 0.5f + static_cast<float>(row) * (kHeight + 0.002f), 0);
            std::shared_ptr<Platform::Mesh> mesh = Kit::Cube();
            std::shared_ptr<Platform::Material> material = (row + i) % 2 == 0 ? snow : shade;
            Vector3 meshScale = size;
            // Each setting builds part of its wall from its own stone.
            const bool special = row == 0 || (row == 1 && i % 2 == 1);
            switch (setting) {
                case LevelSetting::SharpRocks:
                    if (special) {
                        mesh = Kit::Stone(static_cast<uint32_t>(row * 7 + i + 1), 0.55f);
                        material = paint.Lit((i % 2 == 0) ? theme.accent : theme.accentDark);
                        // At 1.05 times the width a stone can measure 0.504, just over the 0.5
                        // spacing, which hides the gaps between neighbours.
                        meshScale = size * Vector3(1.05f, 1.1f, 1.05f);
                    }
                    break;
                case LevelSetting::Crystals:
                    material = paint.Glass(
                        Colors::WithAlpha(Colors::Mix(theme.accent, Colors::kWhite, 0.55f), 0.85f));
                    break;
                case LevelSetting::StoneHenge:
                    // Just the bottom row turns to stone here; `special` would also take the
                    // middle brick of the second row.
                    if (row == 0) material = paint.Lit((i % 2 == 0) ? theme.accent : theme.accentDark);
                    break;
                case LevelSetting::RoundRocks:
                    if (special) {
                        mesh = Kit::Stone(static_cast<uint32_t>(row * 5 + i + 3), 0.15f);
                        material = paint.Lit((i % 2 == 0) ? theme.accent : theme.accentDark);
                        meshScale = size * Vector3(1.05f, 1.15f, 1.0f);
                    }
                    break;
                case LevelSetting::Snow:
                    break;
            }
            // Top bricks lightest; neighbours a little apart.
            const float mass = (4.2f - 1.2f * static_cast<float>(row)) * (i % 2 == 0 ? 1.0f : 0.8f);
            // The masses run from 4.2 and 3.36 in the bottom row to 1.8 and 1.44 in the top one,
            // so an equal push speeds up the lightest brick almost three times as much as the
            // heaviest.
            Platform::RigidBody* piece = AddBrick(root, at, size, mesh, material, meshScale, mass);
            Node& pieceNode = piece->GetNode();
            // Caps and crystals hang on the brick's node without colliders of their own, so they
            // fly off with it.
            if (row == 2)
                AddPart(pieceNode, "SnowCap", Kit::Ball(), cap, {0, kHeight * 0.5f, 0},
                        {kWidth * 1.05f, 0.14f, kDepth});
            if (setting == LevelSetting::Crystals && row == 2)
                AddPart(pieceNode, "Crystal", Kit::Gem(6),
                        paint.Unlit(i == 0 ? theme.accent : theme.accentDark), {0.05f, kHeight * 0.5f, 0},
                        {0.16f, 0.42f, 0.16f}, {0, 0, i == 0 ? 12.0f : -10.0f});
            look.pieces.push_back(piece);
        }
    }
    Node* hit = AddPivot(root, "Hit", {0, 0.6f, 0});
    look.hitParticle = Effects::MakeChunkBurst(*hit, kBrickBlue);
    look.suggestedForce = 900;
    return look;
}

}  // namespace Game
