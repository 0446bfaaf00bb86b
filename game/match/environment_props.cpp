// Environment props, low-poly and faceted, in the setting's palette; snow lies on whatever is flat.
#include "game/match/environment_props.h"

#include <cmath>

#include "platform/engine/node.h"
#include "platform/render/mesh_kit.h"

namespace Game::Props {
namespace {

using Platform::Color;
using Platform::Node;
using Platform::Vector3;
namespace Kit = Platform::MeshKit;

// Builds each prop out of simple mesh parts hung on the caller's node, with y = 0 as the ground
// line. Offsets and dimensions are multiples of size, so a prop scales as a whole. The seeded
// props draw their variation from Wobble, which keeps no state: the same seed and index give the
// same number, so a prop can be rebuilt identically. Different indices keep traits such as height
// and angle apart.
float Wobble(uint32_t seed, int i) {
    uint32_t x = seed * 2654435761u + static_cast<uint32_t>(i) * 40503u;
    x ^= x >> 15;
    x *= 0x2c1b3c6dU;
    x ^= x >> 12;
    // Keeps the last three decimal digits: 123456 gives 0.456. The result runs from 0 to 0.999 and
    // never reaches 1.
    return static_cast<float>(x % 1000u) / 1000.0f;
}

}  // namespace

void Pine(Node& at, float size, const SettingTheme& theme, Paint& paint) {
    AddPart(at, "Trunk", Kit::Drum(), paint.Lit({0.42f, 0.3f, 0.22f, 1}), {0, size * 0.08f, 0},
            {size * 0.12f, size * 0.16f, size * 0.12f});
    auto needles = paint.Lit(theme.accent);
    auto dark = paint.Lit(theme.accentDark);
    auto snow = paint.Lit(theme.snow);
    for (int tier = 0; tier < 3; ++tier) {
        const float t = static_cast<float>(tier);
        const float width = size * (0.62f - 0.15f * t), height = size * (0.42f - 0.06f * t);
        // Adding half the height makes y the tier's middle. Bases sit at 0.16, 0.40 and 0.64 of
        // size and tops at 0.58, 0.76 and 0.94, so each tier starts inside the one below and no
        // gap shows.
        const float y = size * (0.16f + 0.24f * t) + height * 0.5f;
        AddPart(at, "Needles", Kit::Spike(), tier % 2 == 0 ? needles : dark, {0, y, 0},
                {width, height, width}, {0, 30.0f * t, 0});
        // Half as wide as the needles and raised to end just past their tip; the extra 15 degrees
        // keep the facets from lining up.
        AddPart(at, "Snow", Kit::Spike(), snow, {0, y + height * 0.28f, 0},
                {width * 0.5f, height * 0.45f, width * 0.5f}, {0, 30.0f * t + 15, 0});
    }
}

void Drift(Node& at, float size, const SettingTheme& theme, Paint& paint) {
    auto snow = paint.Lit(Colors::Mix(theme.snow, theme.terrain, 0.3f));
    // Centred on the ground line, so only the upper half of the mound rises above it.
    AddPart(at, "Drift", Kit::SmoothBall(), snow, {0, 0, 0}, {size * 2.2f, size * 0.9f, size * 1.4f});
    AddPart(at, "Drift", Kit::SmoothBall(), paint.Lit(theme.snow), {size * 0.6f, 0, size * 0.2f},
            {size * 1.3f, size * 0.6f, size});
}

void SharpRock(Node& at, float size, uint32_t seed, const SettingTheme& theme, Paint& paint) {
    auto rock = paint.Lit(theme.accent);
    auto dark = paint.Lit(theme.accentDark);
    AddPart(at, "Rock", Kit::Stone(seed, 0.75f), rock, {0, size * 0.3f, 0},
            {size * 0.9f, size * 0.75f, size * 0.8f}, {0, 360.0f * Wobble(seed, 1), 8});
    // Angular shards leaning out of the stone: the setting's silhouette.
    for (int i = 0; i < 3; ++i) {
        // The wobble can add almost a full turn, so the shards are not evenly spread. For shard 1,
        // a wobble of 0.25 gives 0.583 of a turn, about 210 degrees.
        const float a = 6.2831853f * (static_cast<float>(i) / 3 + Wobble(seed, i));
        // Heights run from 0.7 to just under 1.3 of size. Indices 5 to 7 keep them independent of
        // the angles, which use 0 to 2.
        const float h = size * (0.7f + 0.6f * Wobble(seed, i + 5));
        AddPart(at, "Shard", Kit::Gem(4), i == 1 ? rock : dark,
                {size * 0.25f * std::cos(a), 0, size * 0.25f * std::sin(a)}, {size * 0.35f, h, size * 0.3f},
                {18 * std::sin(a), 45.0f * static_cast<float>(i), 18 * std::cos(a)});
    }
    AddPart(at, "SnowCap", Kit::Pebble(), paint.Lit(theme.snow), {0, size * 0.58f, 0},
            {size * 0.55f, size * 0.12f, size * 0.5f});
}

void CrystalCluster(Node& at, float size, uint32_t seed, const SettingTheme& theme, Paint& paint) {
    AddPart(at, "Base", Kit::Stone(seed, 0.4f),
            paint.Lit(Colors::Mix(theme.accentDark, theme.terrain, 0.55f)), {0, size * 0.05f, 0},
            {size * 0.9f, size * 0.35f, size * 0.9f});
    const Color glow[3] = {theme.accent, theme.accentDark, Colors::Mix(theme.accent, Colors::kWhite, 0.4f)};
    for (int i = 0; i < 5; ++i) {
        // The wobble is cut to 0.3 of a turn, so crystals stay nearer their even spacing of a
        // fifth. Crystal 1 with 0.5 lands at 0.35 of a turn, 126 degrees.
        const float a = 6.2831853f * (static_cast<float>(i) / 5 + 0.3f * Wobble(seed, i));
        const float lean = i == 0 ? 0.0f : 28.0f;
        const float r = i == 0 ? 0.0f : size * 0.22f;
        // The upright centre crystal is the tallest at 1.2 of size; the others stay below 0.95.
        const float h = size * (i == 0 ? 1.2f : 0.55f + 0.4f * Wobble(seed, i + 9));
        // Lit and unlit alternate while the colours repeat every three, so crystals 0 and 3 share
        // a colour but not a material.
        auto material = i % 2 == 0 ? paint.Lit(glow[i % 3]) : paint.Unlit(glow[i % 3]);
        AddPart(at, "Crystal", Kit::Gem(6), material, {r * std::cos(a), 0, r * std::sin(a)},
                {size * 0.3f, h, size * 0.3f},
                {lean * std::sin(a), 60.0f * static_cast<float>(i), -lean * std::cos(a)});
    }
}

void Trilithon(Node& at, float size, const SettingTheme& theme, Paint& paint) {
    auto stone = paint.Lit(theme.accent);
    auto dark = paint.Lit(theme.accentDark);
    // The stone seeds are fixed, so trilithons differ only in size and palette.
    for (float x : {-1.0f, 1.0f})
        AddPart(at, "Upright", Kit::Stone(x > 0 ? 21u : 22u, 0.18f), x > 0 ? stone : dark,
                {x * size * 0.32f, size * 0.42f, 0}, {size * 0.3f, size * 0.9f, size * 0.24f});
    // The lintel's underside is at 0.82 of size and the uprights end at 0.87. That overlap hides
    // any gap between the uneven stones.
    AddPart(at, "Lintel", Kit::Stone(23, 0.15f), stone, {0, size * 0.92f, 0},
            {size * 1.05f, size * 0.2f, size * 0.26f});
    AddPart(at, "Snow", Kit::Ball(), paint.Lit(theme.snow), {0, size * 1.02f, 0},
            {size * 0.95f, size * 0.07f, size * 0.22f});
}

void StandingStone(Node& at, float size, uint32_t seed, const SettingTheme& theme, Paint& paint) {
    AddPart(at, "Stone", Kit::Stone(seed, 0.2f),
            paint.Lit(Wobble(seed, 3) > 0.5f ? theme.accent : theme.accentDark), {0, size * 0.45f, 0},
            {size * 0.34f, size * 0.95f, size * 0.26f}, {0, 360 * Wobble(seed, 4), 4});
    AddPart(at, "Snow", Kit::Ball(), paint.Lit(theme.snow), {0, size * 0.9f, 0},
            {size * 0.26f, size * 0.08f, size * 0.2f});
}

void Boulder(Node& at, float size, uint32_t seed, const SettingTheme& theme, Paint& paint) {
    // Each boulder gets its own tone between the two accents; index 2 keeps it unrelated to the
    // yaw, which uses 5.
    const Color tone = Colors::Mix(theme.accent, theme.accentDark, Wobble(seed, 2));
    AddPart(at, "Boulder", Kit::Stone(seed, 0.12f), paint.Lit(tone), {0, size * 0.35f, 0},
            {size, size * 0.8f, size * 0.9f}, {0, 360 * Wobble(seed, 5), 0});
    // The next seed gives the pebble a different shape from its boulder.
    AddPart(at, "Pebble", Kit::Stone(seed + 1, 0.1f), paint.Lit(Colors::Lighter(tone, 0.15f)),
            {size * 0.55f, size * 0.12f, size * 0.3f}, Vector3(size * 0.35f));
    AddPart(at, "Snow", Kit::SmoothBall(), paint.Lit(theme.snow), {0, size * 0.72f, 0},
            {size * 0.6f, size * 0.14f, size * 0.5f});
}

void Hill(Node& at, float size, const Color& color, Paint& paint) {
    // The centre lies at ground level, so a hill of size 9 rises by half its height, 4.5.
    AddPart(at, "Hill", Kit::Ball(), paint.Lit(color), {0, 0, 0}, {size * 2.4f, size, size * 1.4f});
}

}  // namespace Game::Props
