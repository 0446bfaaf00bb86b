// Finds the game's font on this system at run time: Comfortaa, else DejaVu Sans, from the font packages.
#pragma once

#include <string>

namespace Platform {

// The path of the best font found, or empty when none of the known fonts is installed.
std::string FindGameFont();

}  // namespace Platform
