// The game's physics layers: their fixed indices and which of them collide.
#pragma once

namespace Game {

// Indices 0..7 are the engine's own. The names are what the game's code looks up.
namespace GameLayers {
inline constexpr int Halfway = 2;  // the engine's "Ignore Raycast": the divider at the halfway line
inline constexpr int Body = 8;     // grab colliders of the player's fighters (the touch ray)
inline constexpr int Wall = 9;     // walls around and inside the field (the drag ray stops there)
inline constexpr int EnemyField =
    10;                             // one collider over the enemy half (the drag ray); collides with nothing
inline constexpr int Ragdoll = 11;  // rag-doll bones of fighters and bots
inline constexpr int IgnoreGround = 12;  // the rag doll of a fighter lost in a hole: falls through the ground
inline constexpr int Ground = 13;        // the field's ground
inline constexpr int Fighter = 14;       // the own bodies and main colliders of fighters and bots
inline constexpr int SnowBall = 15;      // snowballs
inline constexpr int Pickup = 16;        // coins and keys
inline constexpr int Obstacle = 17;      // snowmen, snow walls, their balls and pieces, holes
}  // namespace GameLayers

// Names the layers and sets the collision matrix. Safe to call again (each engine starts clean).
void DefineGameLayers();

}  // namespace Game
