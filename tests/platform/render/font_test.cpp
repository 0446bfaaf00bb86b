// The game font: found on the system, measured without any graphics device, and packed into the atlas.
#include "platform/render/font/font.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Measures text with the default font, then looks at glyphs in its atlas and at UTF-8 decoding.
// Measuring works from the font alone, while asking for an atlas glyph packs its pixels and may
// change the atlas version. Both tests stop early if no font could be loaded.
TEST(FontTest, TheGameFontIsFoundAndMeasuresTextWithoutAGraphicsDevice) {
    Font& font = Font::Default();
    ASSERT_TRUE(font.IsLoaded()) << "install fonts-comfortaa or fonts-dejavu-core";
    EXPECT_NE(font.Path().find(".ttf"), std::string::npos);

    const Vector2 short48 = MeasureText(48, "Clicks: 1");
    const Vector2 long48 = MeasureText(48, "Clicks: 1000");
    const Vector2 short96 = MeasureText(96, "Clicks: 1");
    const Vector2 twoLines = MeasureText(48, "Clicks: 1\nClicks");
    EXPECT_GT(short48.x, 48 * 2);
    EXPECT_GT(long48.x, short48.x);
    EXPECT_NEAR(short96.x / short48.x, 2.0f, 0.1f);
    // The second line is the shorter one, so the width is that of the first.
    EXPECT_NEAR(twoLines.x, short48.x, 0.5f);
    EXPECT_NEAR(twoLines.y - short48.y, font.Metrics(48).lineHeight, 0.5f);
    EXPECT_EQ(MeasureText(48, "").x, 0);
    EXPECT_EQ(DefaultTextMeasurer().Measure("Clicks: 1", 48), short48);
}

TEST(FontTest, GlyphsArePackedOnceAndCoverPixelsOfTheAtlas) {
    Font& font = Font::Default();
    ASSERT_TRUE(font.IsLoaded());
    const Glyph* a = font.AtlasGlyph('W', 40);
    ASSERT_NE(a, nullptr);
    ASSERT_GT(a->width, 0);
    const uint64_t version = font.AtlasVersion();
    // Asking again must give the same pointer and leave the version alone, which shows that the
    // glyph was not packed twice.
    EXPECT_EQ(font.AtlasGlyph('W', 40), a);
    EXPECT_EQ(font.AtlasVersion(), version);
    int covered = 0;
    // Atlas pixels are stored row by row, kAtlasSize to a row; those above 128 count as covered.
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x)
            covered += font.AtlasPixels()[static_cast<size_t>(a->atlasY + y) * Font::kAtlasSize +
                                          static_cast<size_t>(a->atlasX + x)] > 128;
    EXPECT_GT(covered, 20);
    // Malformed UTF-8 reads as a replacement character and moves on.
    const std::string bad = "a\xC3";
    size_t at = 1;
    // Index 1 holds a lead byte whose continuation is missing.
    EXPECT_EQ(Font::NextCodepoint(bad, at), 0xFFFDu);
    const std::string e = "\xC3\xA9";
    at = 0;
    // 0xC3 gives the upper bits 0xC0 and 0xA9 the lower 0x29, together 0xE9; the index moves past
    // both bytes.
    EXPECT_EQ(Font::NextCodepoint(e, at), 0xE9u);
    EXPECT_EQ(at, 2u);
}

}  // namespace
