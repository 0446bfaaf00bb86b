// Screenshots: the renderer's last frame to a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class Renderer;

// RGBA rows from the top. False, with `error` set, when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);
// Reads back the last frame and writes it; false with `error` set when the backend keeps no pixels.
bool SaveScreenshot(Renderer& renderer, const std::string& path, std::string& error);

}  // namespace Platform
