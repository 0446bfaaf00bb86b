// Pictures on shared pages: painted when first drawn, each into its own rectangle with its edges
// repeated round it, drawn from its page in one run with the pictures beside it, painted again for a
// new backend, and the page released with its last picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/engine/node.h"
#include "platform/render/atlas_packer.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/ui_system.h"
#include "recording_backend.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

// Keeps every texture's texels as a device would: made (undefined, here 0), then written by regions.
class TexelBackend : public Testing::RecordingBackend {
public:
    struct Texture {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        uint8_t At(int x, int y, int c) const {
            return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                        static_cast<size_t>(c)];
        }
    };
    void CreateTexture(uint32_t id, int width, int height, TextureFormat format,
                       const uint8_t* pixels) override {
        RecordingBackend::CreateTexture(id, width, height, format, pixels);
        Texture& t = textures[id];
        t.width = width;
        t.height = height;
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) *
                             (format == TextureFormat::Alpha8 ? 1u : 4u);
        t.rgba.assign(bytes, 0);
        if (pixels) std::copy(pixels, pixels + bytes, t.rgba.begin());
    }
    void UpdateTextureRegion(uint32_t id, int x, int y, int width, int height, const uint8_t* pixels,
                             int rowLength) override {
        RecordingBackend::UpdateTextureRegion(id, x, y, width, height, pixels, rowLength);
        Texture& t = textures[id];
        if (t.rgba.size() != static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4) return;  // R8
        for (int row = 0; row < height; ++row)
            std::copy_n(pixels + static_cast<size_t>(row) * static_cast<size_t>(rowLength) * 4,
                        static_cast<size_t>(width) * 4,
                        t.rgba.begin() + (static_cast<std::ptrdiff_t>(y + row) * t.width + x) * 4);
    }
    void DestroyTexture(uint32_t id) override {
        RecordingBackend::DestroyTexture(id);
        textures.erase(id);
    }
    std::map<uint32_t, Texture> textures;
};

// A picture whose texel (x, y) is (x, y, name, 255): where each texel landed shows in its value.
std::vector<uint8_t> Gradient(int width, int height, uint8_t name) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p =
                &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = name;
            p[3] = 255;
        }
    return rgba;
}

class PicturePagesTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<TexelBackend>();
        backend = owned.get();
        renderer = &engine().AddSystem<Renderer>(std::move(owned));
        renderer->SetScreenSize(1000, 1000);
        Node* eye = CreateNode("Camera");
        eye->SetPosition({0, 0, -10});
        eye->AddComponent<Camera>();
        engine().AddSystem<UiSystem>().SetDrawSink(&renderer->UiSink());
        canvas = CreateNode("Canvas");
        canvas->AddComponent<Canvas>();
    }
    uint32_t Picture(int width, int height, uint8_t name) {
        return renderer->CreatePaintedPicture(width, height, [this, width, height, name] {
            ++painted[name];
            return Gradient(width, height, name);
        });
    }
    // An image of the picture in its own quarter of the screen.
    Node* Show(uint32_t picture, int corner, bool active = true) {
        Node* node = CreateNode("Image", canvas);
        auto* rect = node->AddComponent<RectNode>();
        rect->anchorMin = {0.5f * static_cast<float>(corner % 2), 0.5f * static_cast<float>(corner / 2)};
        rect->anchorMax = rect->anchorMin + Vector2(0.5f);
        rect->sizeDelta = {0, 0};
        Sprite sprite;
        sprite.texture = picture;
        node->AddComponent<Image>()->SetSprite(sprite);
        node->SetActive(active);
        return node;
    }
    // A frame that shows the scene: from then on pictures share pages, and spare moments paint.
    void ShowScene() {
        CreateNode("Ball")->AddComponent<MeshRenderer>(PrimitiveType::Sphere, Color(1, 1, 1, 1));
        Tick();
    }
    TexelBackend* backend = nullptr;
    Renderer* renderer = nullptr;
    Node* canvas = nullptr;
    // How often each picture was painted, by name (paintings run side by side on threads).
    std::array<std::atomic<int>, 4> painted{};
    std::array<int, 4> Painted() const {
        std::array<int, 4> counts{};
        for (size_t i = 0; i < counts.size(); ++i) counts[i] = painted[i].load();
        return counts;
    }
};

TEST_F(PicturePagesTest, EachPictureIsPaintedIntoItsOwnRectangleOfOneSharedPageWithItsEdgesRepeated) {
    const uint32_t a = Picture(16, 8, 1), b = Picture(5, 12, 2), hidden = Picture(7, 7, 3);
    ShowScene();
    Show(a, 0);
    Show(b, 1);
    Show(hidden, 2, false);
    Tick();
    EXPECT_EQ(Painted(), (std::array<int, 4>{0, 1, 1, 0}))
        << "what is drawn, and the spare moment's first (the first drawn)";
    const uint32_t page = renderer->PageOf(a);
    ASSERT_NE(page, 0u);
    EXPECT_EQ(renderer->PageOf(b), page);
    EXPECT_EQ(renderer->PageOf(hidden), page) << "made before the first draw: on the same page";
    ASSERT_EQ(backend->textures.count(page), 1u);
    const TexelBackend::Texture& texels = backend->textures.at(page);

    // The two shown pictures are drawn in one run of the page's texture.
    const auto* screen = backend->Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->batches.size(), 1u);
    EXPECT_EQ(screen->batches[0].texture, page);

    // Each quad's texture coordinates span its picture's texels on the page, and those texels (with
    // the border round them) hold the picture.
    // The images were drawn in the order made, a quad (six vertices) each.
    ASSERT_EQ(screen->batches[0].count, 12u);
    for (const auto& [quad, name, width, height] :
         {std::tuple{0u, uint8_t{1}, 16, 8}, std::tuple{1u, uint8_t{2}, 5, 12}}) {
        SCOPED_TRACE(int(name));
        Vector2 lo(1e9f), hi(-1e9f);
        for (uint32_t i = 0; i < 6; ++i) {
            const SpriteVertex& v = screen->vertices[screen->batches[0].first + quad * 6 + i];
            lo = glm::min(lo, v.uv);
            hi = glm::max(hi, v.uv);
        }
        ASSERT_LT(lo.x, hi.x);
        const int x0 = static_cast<int>(std::lround(lo.x * static_cast<float>(texels.width)));
        const int y0 = static_cast<int>(std::lround(lo.y * static_cast<float>(texels.height)));
        EXPECT_EQ(static_cast<int>(std::lround(hi.x * static_cast<float>(texels.width))) - x0, width);
        EXPECT_EQ(static_cast<int>(std::lround(hi.y * static_cast<float>(texels.height))) - y0, height);
        for (int y = -kAtlasBorder; y < height + kAtlasBorder; ++y)
            for (int x = -kAtlasBorder; x < width + kAtlasBorder; ++x) {
                const int sx = std::clamp(x, 0, width - 1), sy = std::clamp(y, 0, height - 1);
                ASSERT_EQ(texels.At(x0 + x, y0 + y, 0), sx) << x << "," << y;
                ASSERT_EQ(texels.At(x0 + x, y0 + y, 1), sy) << x << "," << y;
                ASSERT_EQ(texels.At(x0 + x, y0 + y, 2), name) << x << "," << y;
            }
    }
}

TEST_F(PicturePagesTest, AHiddenPictureWaitsForItsDrawOrASpareMomentAndANewBackendPaintsTheShownAgain) {
    const uint32_t shown = Picture(4, 4, 1), later = Picture(4, 4, 2), never = Picture(4, 4, 3);
    Show(shown, 0);
    Node* hiddenImage = Show(later, 1, false);
    Tick(2);  // no scene yet: no spare moments either
    EXPECT_EQ(Painted(), (std::array<int, 4>{0, 1, 0, 0}));
    EXPECT_TRUE(renderer->PaintPending(later));
    hiddenImage->SetActive(true);
    Tick();
    EXPECT_EQ(Painted(), (std::array<int, 4>{0, 1, 1, 0})) << "painted the frame it is first drawn";
    EXPECT_TRUE(renderer->PaintPending(never));

    auto owned = std::make_unique<TexelBackend>();
    backend = owned.get();
    renderer->SetBackend(std::move(owned));
    EXPECT_TRUE(backend->textures.count(renderer->PageOf(shown)) == 0) << "made on the new one when needed";
    ShowScene();
    EXPECT_EQ(Painted(), (std::array<int, 4>{0, 2, 2, 0})) << "both on screen: painted again at once";
    ASSERT_EQ(backend->textures.count(renderer->PageOf(shown)), 1u);
    Tick();
    EXPECT_EQ(painted[3].load(), 1) << "the spare moment after the scene was shown";
}

TEST_F(PicturePagesTest, ThePageGoesWithItsLastPictureAndPicturesMadeLaterGetAPageOfTheirOwn) {
    const uint32_t a = Picture(4, 4, 1), b = Picture(4, 4, 2);
    ShowScene();
    Node* imageA = Show(a, 0);
    Node* imageB = Show(b, 1);
    Tick();
    const uint32_t page = renderer->PageOf(a);
    ASSERT_EQ(backend->textures.count(page), 1u);

    const uint32_t c = Picture(4, 4, 3);
    Show(c, 2);
    Tick();
    EXPECT_NE(renderer->PageOf(c), page) << "a page is never packed again once made";
    EXPECT_EQ(backend->textures.count(renderer->PageOf(c)), 1u);

    Destroy(imageA);
    renderer->DestroyTexture(a);
    Tick();
    EXPECT_EQ(backend->textures.count(page), 1u) << "b still lies on it";
    Destroy(imageB);
    renderer->DestroyTexture(b);
    Tick();
    EXPECT_EQ(backend->textures.count(page), 0u);
    EXPECT_EQ(backend->textures.count(renderer->PageOf(c)), 1u);
}

TEST_F(PicturePagesTest, PicturesDrawnBeforeTheSceneIsFirstShownGoOnPagesOfTheirOwn) {
    // A cold start's first frame makes only small pages for what it draws; the rest share pages.
    const uint32_t first = Picture(16, 8, 1), b = Picture(4, 4, 2), c = Picture(4, 4, 3);
    Show(first, 0);
    Tick();
    const uint32_t own = renderer->PageOf(first);
    ASSERT_EQ(backend->textures.count(own), 1u);
    EXPECT_EQ(backend->textures.at(own).width, 16 + 2 * kAtlasBorder);
    EXPECT_EQ(backend->textures.at(own).height, 8 + 2 * kAtlasBorder);
    EXPECT_EQ(renderer->PageOf(b), 0u) << "not packed until needed";
    ShowScene();
    Show(b, 1);
    Tick();
    EXPECT_NE(renderer->PageOf(b), own);
    EXPECT_EQ(renderer->PageOf(c), renderer->PageOf(b)) << "packed together once the scene is shown";
}

}  // namespace
