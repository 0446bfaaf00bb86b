// PackPictures: every picture inside its page with its border, no two sharing a texel, pages no bigger
// than what they hold, and one that fits no page on a page of its own.
#include "platform/render/atlas_packer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// Half-open edges let neighbours touch: a box ending at x1 = 66 and one starting at x0 = 66 share
// no texel.
struct Box {
    int page, x0, y0, x1, y1;  // border included, [x0, x1) x [y0, y1)
};

// A place's x and y name the picture's own corner, inside its border, so the box starts
// kAtlasBorder before them and is 2 * kAtlasBorder larger than the picture each way.
Box BoxOf(const PicturePlace& p, const PictureSize& s) {
    return {p.page, p.x - kAtlasBorder, p.y - kAtlasBorder, p.x + s.width + kAtlasBorder,
            p.y + s.height + kAtlasBorder};
}

struct PackCase {
    std::string name;
    std::vector<PictureSize> sizes;
    size_t pages;  // how many pages they take; 0: as many as they need
};

std::vector<PictureSize> Repeat(PictureSize s, int n) {
    return std::vector<PictureSize>(static_cast<size_t>(n), s);
}

// The HUD's own mix: icons, faces, cards, previews, a wide bar and a tall backdrop strip.
std::vector<PictureSize> HudMix() {
    // 24 icons and three each of eleven other sizes make 57 pictures, deliberately not sorted by
    // height.
    std::vector<PictureSize> sizes = Repeat({160, 160}, 24);
    // The first entry spells out its type because the list's element type can't be deduced from
    // bare braces.
    for (PictureSize s : {PictureSize{300, 400},
                          {256, 256},
                          {640, 180},
                          {112, 112},
                          {496, 22},
                          {8, 256},
                          {580, 580},
                          {1040, 150},
                          {390, 390},
                          {170, 510},
                          {20, 20}})
        for (int i = 0; i < 3; ++i) sizes.push_back(s);
    return sizes;
}

TEST(AtlasPackerTest, PicturesLieInsideTheirPagesWithBordersAndNeverOverlap) {
    // An oversize picture shares its page with no other, so 4000 x 10 and 10 x 10 take two pages;
    // the last case expects one page for each of its three pictures.
    const std::vector<PackCase> cases = {
        {"one", {{64, 32}}, 1},
        {"a row of icons", Repeat({160, 160}, 12), 1},
        {"more than a page holds", Repeat({500, 500}, 20), 2},
        {"the HUD's mix", HudMix(), 0},
        {"wider than a page", {{4000, 10}, {10, 10}}, 2},
        {"taller than a page", {{10, 3000}, {10, 10}, {2047, 1}}, 3},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PicturePlace> places;
        const std::vector<AtlasPage> pages = PackPictures(c.sizes, places);
        // Places run parallel to the sizes, and the loop below indexes both with one i, so a wrong
        // count must stop the test here.
        ASSERT_EQ(places.size(), c.sizes.size());
        if (c.pages) {
            EXPECT_EQ(pages.size(), c.pages);
        }
        std::vector<Box> boxes;
        // Furthest right and bottom edge seen on each page, borders included, for the exact size
        // check after the loop.
        std::vector<int> right(pages.size(), 0), bottom(pages.size(), 0);
        for (size_t i = 0; i < places.size(); ++i) {
            const Box b = BoxOf(places[i], c.sizes[i]);
            // The page number indexes pages, right and bottom below, so a bad one must end the
            // test before it is used.
            ASSERT_GE(b.page, 0);
            ASSERT_LT(static_cast<size_t>(b.page), pages.size());
            const AtlasPage& page = pages[static_cast<size_t>(b.page)];
            EXPECT_GE(b.x0, 0);
            EXPECT_GE(b.y0, 0);
            EXPECT_LE(b.x1, page.width) << "picture " << i;
            EXPECT_LE(b.y1, page.height) << "picture " << i;
            right[static_cast<size_t>(b.page)] = std::max(right[static_cast<size_t>(b.page)], b.x1);
            bottom[static_cast<size_t>(b.page)] = std::max(bottom[static_cast<size_t>(b.page)], b.y1);
            // Only earlier boxes are compared, and b is added afterwards, so each pair is tested
            // once and no box meets itself.
            for (size_t j = 0; j < boxes.size(); ++j) {
                const Box& o = boxes[j];
                const bool apart =
                    o.page != b.page || b.x1 <= o.x0 || o.x1 <= b.x0 || b.y1 <= o.y0 || o.y1 <= b.y0;
                EXPECT_TRUE(apart) << "pictures " << j << " and " << i << " share texels";
            }
            boxes.push_back(b);
        }
        for (size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p].width, right[p]) << "page " << p << " is wider than what it holds";
            EXPECT_EQ(pages[p].height, bottom[p]) << "page " << p << " is taller than what it holds";
            // Page sizes were just checked to equal their contents' extent, so a page beyond
            // either limit means that a picture reaches past it.
            const bool alone = pages[p].width > kAtlasPageWidth || pages[p].height > kAtlasPageHeight;
            if (alone) {
                EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                                        [&](const Box& b) { return b.page == static_cast<int>(p); }),
                          1)
                    << "a picture too big for a page has one of its own";
            }
        }
    }
}

TEST(AtlasPackerTest, TheHudsMixWastesLittleOfItsPage) {
    const std::vector<PictureSize> sizes = HudMix();
    std::vector<PicturePlace> places;
    const std::vector<AtlasPage> pages = PackPictures(sizes, places);
    // Borders count as held area, so only space that no picture or border covers is waste; the
    // limit of 1.2 means more than about 83% of the page area must be filled.
    double held = 0, page = 0;
    for (const PictureSize& s : sizes)
        held += static_cast<double>(s.width + 2 * kAtlasBorder) * (s.height + 2 * kAtlasBorder);
    for (const AtlasPage& p : pages) page += static_cast<double>(p.width) * p.height;
    // Shelves in the order given leave a third of a page empty; tallest first, far less.
    EXPECT_LT(page, held * 1.2);
}

}  // namespace
