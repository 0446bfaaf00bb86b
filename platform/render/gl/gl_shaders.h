// The renderer's shader sources, written once for OpenGL 3.3 core and OpenGL ES 3.0: only the version
// prefix differs.
#pragma once

#include <string>

namespace Platform::GlShaders {

// Poses one uniform-block window holds: 80 bytes each, inside the 16 KiB every GL 3.3 and ES 3.0
// driver gives a block.
inline constexpr int kPosesPerWindow = 200;
inline constexpr int kPoseBytes = 80;

// "#version 330 core" or "#version 300 es" with default precisions, and the window's size.
std::string Prefix(bool es);

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace Platform::GlShaders
