// The renderer's shader sources, written once for OpenGL 3.3 core and OpenGL ES 3.0: only the version
// prefix differs.
#pragma once

#include <string>

namespace Platform::GlShaders {

// "#version 330 core" or "#version 300 es" with default precisions.
std::string Prefix(bool es);

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace Platform::GlShaders
