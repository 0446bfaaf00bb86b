// Screenshots through stb_image_write, the one place its implementation is compiled.
#include "platform/app/screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/render/renderer.h"

namespace Platform {

// The sides are checked for being positive before the casts to size_t, and the product is taken in
// size_t, where int could overflow. A 2x2 picture needs 16 bytes; a longer buffer passes and its
// tail is not written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "No picture to write to " + path;
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "Cannot write the screenshot to " + path;
        return false;
    }
    return true;
}

bool SaveScreenshot(Renderer& renderer, const std::string& path, std::string& error) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Tested here so that a backend without pixels gets its own message, not the one WritePng
    // gives for an empty picture.
    if (!renderer.ReadPixels(width, height, rgba)) {
        error = "The renderer keeps no pixels to write to " + path;
        return false;
    }
    return WritePng(path, width, height, rgba, error);
}

}  // namespace Platform
