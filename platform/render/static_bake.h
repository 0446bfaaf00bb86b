// BakeStatic: scenery that never moves, merged into one mesh per material.
#pragma once

#include <string>

namespace Platform {

class Node;

// Merges every mesh below `root` into one mesh per material on a new child "Baked" and removes
// the nodes they hung on: scenery that never moves then costs one draw per colour. Nodes without
// a mesh below them stay. Trees baked under one `shareKey` must be built alike: while one of them
// lives, the next shares its merged meshes instead of holding a second copy.
void BakeStatic(Node& root, const std::string& shareKey = {});

}  // namespace Platform
