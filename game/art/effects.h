// Particle effects with weight: their presets on a given node, and one-shot effects the game spawns
// at a point, which remove themselves once their last particle has gone.
#pragma once

#include "platform/engine/math.h"

namespace Platform {
class Node;
class ParticleSystem;
}  // namespace Platform

namespace Game::Effects {

// Snow thrown up against snow: blue enough to be seen on the white ground.
inline constexpr Platform::Color kPuffColor{0.76f, 0.86f, 1.0f, 0.95f};

// Presets: each adds a ParticleSystem to `node`, set up but not playing unless said.
Platform::ParticleSystem* MakeStars(Platform::Node& node);        // a short trail of twinkles
Platform::ParticleSystem* MakeAura(Platform::Node& node);         // a looping warm glow
Platform::ParticleSystem* MakeGoldSparkle(Platform::Node& node);  // looping, plays at once
// A puff of flakes thrown up and out; `count` sets its weight.
Platform::ParticleSystem* MakeSnowBurst(Platform::Node& node, const Platform::Color& color, int count);
// Heavy lumps that fly and fall fast: a wall or a snowman breaking.
Platform::ParticleSystem* MakeChunkBurst(Platform::Node& node, const Platform::Color& color);
// A bright ring of sparks that rises and fades: a coin or a key collected.
Platform::ParticleSystem* MakeSparkleBurst(Platform::Node& node, const Platform::Color& color);
// Pale splinters falling down: ice breaking into a hole.
Platform::ParticleSystem* MakeShardBurst(Platform::Node& node);

// One-shot effects at a world point; each returns its playing system (its node is removed with it).
Platform::ParticleSystem* SpawnSnowPuff(const Platform::Vector3& at);  // where a snowball lands
Platform::ParticleSystem* SpawnWallBreak(const Platform::Vector3& at, const Platform::Color& color);
Platform::ParticleSystem* SpawnIceShards(const Platform::Vector3& at);
Platform::ParticleSystem* SpawnSparkles(const Platform::Vector3& at, const Platform::Color& color);

}  // namespace Game::Effects
