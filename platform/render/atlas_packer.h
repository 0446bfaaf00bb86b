// PackPictures: lays pictures side by side on shared pages, tallest first, each page as tall as what it
// holds.
#pragma once

#include <span>
#include <vector>

namespace Platform {

struct PictureSize {
    int width = 0, height = 0;
};

// Where a picture lies: its page and the texel of its top-left corner there. Each picture keeps a
// border of one texel all round that no other picture uses (its edges repeated), so a sample at its
// very edge reads what it would on a texture of its own.
struct PicturePlace {
    int page = 0;
    int x = 0, y = 0;
};

struct AtlasPage {
    int width = 0, height = 0;
};

// Pages are at most 2048 texels a side (what every GL ES 3.0 device can hold); a picture that does not
// fit one, border included, gets a page of its own size.
inline constexpr int kAtlasPageWidth = 2048;
inline constexpr int kAtlasPageHeight = 2048;
inline constexpr int kAtlasBorder = 1;

// Packs `sizes` (places[i] for sizes[i]) onto new pages numbered from 0.
std::vector<AtlasPage> PackPictures(std::span<const PictureSize> sizes, std::vector<PicturePlace>& places);

}  // namespace Platform
