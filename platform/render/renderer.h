// Renderer: the engine system that draws what the scene holds (meshes, lines, particles, 3D text, blob
// shadows) through a backend, then the UI's drawing on top.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/render/font/font.h"
#include "platform/render/picture_jobs.h"
#include "platform/render/render_backend.h"
#include "platform/render/sprite_list.h"
#include "platform/render/ui_draw_list.h"

namespace Platform {

class Camera;
class ViewFrustum;

struct RenderStats {
    int meshes = 0;        // mesh renderers drawn, each part of a skin counted
    int meshDraws = 0;     // the draws they took
    int meshesCulled = 0;  // loose mesh renderers left out, wholly outside the view
    int meshVertices = 0;  // vertices those draws shade, every copy counted
    int spriteTriangles = 0;
    int uiTriangles = 0;
    int uiCommands = 0;
    int uiRebuilt = 0;           // commands whose triangles were made again
    int uiUploadedVertices = 0;  // of the UI's, sent to the backend
    int drawCalls = 0;           // what the backend was asked to draw in, all passes
};

// The last stage of the frame: the UI has painted into UiSink() by then, and this system draws what
// it was given this frame.
class Renderer : public EngineSystem, private PicturePages {
public:
    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;

    // The running engine's renderer, or nullptr.
    static Renderer* Current();

    RenderBackend& Backend() { return *_backend; }
    // Swaps the backend (the window brings its GL backend to a renderer made with the null one);
    // textures made for the old one are made again on the new one.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    // The drawable size in pixels; the window keeps it current. Cameras take their screen from it.
    void SetScreenSize(int width, int height);
    Vector2 ScreenSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }

    // Light that reaches every face, and the clear colour when no camera is on.
    Color ambientColor{0.42f, 0.47f, 0.58f, 1};
    Color clearColor{0.1f, 0.1f, 0.12f, 1};

    UiDrawSink& UiSink() { return _ui; }
    const UiTextMeasurer& TextMeasurer() const { return DefaultTextMeasurer(); }
    Font& GetFont() { return *_font; }

    // RGBA rows from the top; the id goes into a sprite or an image. The renderer keeps a copy, so the
    // texture lives on when the window brings its backend (a painted one keeps its painting instead). A
    // renderer that shows no pictures makes none (id 0).
    uint32_t CreateTexture(int width, int height, const uint8_t* rgba);
    // A texture whose pixels (RGBA rows from the top, width x height) `paint` makes only when they are
    // first needed: the first frame that draws it, or a spare moment once a frame has shown the scene
    // (one such picture a frame, in the order they were made). So pictures that are not on screen at
    // start do not hold the start up, nor later make one frame paint them all at once. `paint` runs
    // on a thread of its own, beside the frame's drawing and the frame's other paintings, so it may
    // touch nothing but what it holds. The id is valid at once, as CreateTexture's.
    uint32_t CreatePaintedTexture(int width, int height, std::function<std::vector<uint8_t>()> paint);
    // A picture painted as CreatePaintedTexture's are, but onto a page it shares with the other
    // pictures made before it was first drawn: pictures shown together go up and draw as one texture.
    // The id goes into a sprite or an image as a texture's does; the UI draws it from its page. Its
    // page is packed, with every picture not on a page yet, when the UI first draws one of them.
    uint32_t CreatePaintedPicture(int width, int height, std::function<std::vector<uint8_t>()> paint);
    // Whether the texture's or picture's pixels are still to be painted.
    bool PaintPending(uint32_t id) const;
    // The page texture a picture lies on (0 before it is packed) and the page's size.
    uint32_t PageOf(uint32_t picture) const;
    // Off for a renderer no window will ever come to (a headless program's): it keeps no textures, and
    // whoever paints pictures for it can skip the painting.
    void SetPicturesShown(bool shown) { _picturesShown = shown; }
    bool PicturesShown() const { return _picturesShown; }
    // A texture or a picture; a page goes when its last picture does.
    void DestroyTexture(uint32_t id);

    void OnRender() override;
    int FramesRendered() const { return _frames; }
    const RenderStats& LastFrame() const { return _stats; }
    // Bytes of the textures and buffers the backend holds now.
    uint64_t GpuBytes() const { return _backend->DeviceBytes(); }
    // The last frame's pixels (RGBA rows from the top); false for a backend that keeps none.
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
        return _backend->ReadPixels(width, height, rgba);
    }

private:
    // A texture of its own; a page of pictures; or a picture, which is no texture but a place on one.
    enum class Kind : uint8_t { Texture, Page, Picture };
    struct TextureRecord {
        int width = 0, height = 0;
        TextureFormat format = TextureFormat::Rgba8;
        // A texture given as pixels keeps them, to go up again on another backend; empty for the font
        // atlas, which the font keeps, and for a painted picture, which its painting makes again.
        std::vector<uint8_t> pixels;
        bool live = false;
        std::function<std::vector<uint8_t>()> paint;  // a painted picture's painting
        bool pending = false;                         // its pixels are still to be painted
        // A picture: its page (0 until packed), its top-left texel there, and whether the UI has
        // drawn it. A page: how many live pictures it holds, and whether the backend has it.
        uint32_t page = 0;
        int x = 0, y = 0;
        bool shown = false;
        int pictures = 0;
        bool made = false;
        Kind kind = Kind::Texture;
    };
    // Ids are positions in _textures plus one: the dot is 1, the font atlas 2.
    static constexpr uint32_t kDotTexture = 1;
    static constexpr uint32_t kAtlasTexture = 2;
    void UploadTextures();
    bool PagePlace(uint32_t texture, uint32_t& page, UiRect& place) override;
    // Every picture not on a page yet, or only picture `only`.
    void PackPictures(uint32_t only = 0);
    void UploadPicture(uint32_t id, const std::vector<uint8_t>& pixels);
    void StartPainting(uint32_t id, bool spare = false);
    void StartPaintings(const SpriteList& ui);
    void FinishPainting(uint32_t id);
    void FinishDrawnPaintings();
    void UploadAtlasChanges();
    void CollectMeshes(const Camera& camera, const Matrix4& viewProjection);
    void CollectLooseMeshes(const ViewFrustum& view);
    void BuildWorldSprites(const Camera& camera);
    void Shadows();
    void Lines(const Camera& camera);
    void Particles(const Camera& camera);
    void Texts(const Camera& camera);

    static Renderer* _current;
    std::unique_ptr<RenderBackend> _backend;
    Font* _font;
    int _width = 1080, _height = 1920;
    std::vector<TextureRecord> _textures;
    // Textures below this id are painted; and whether a frame has shown the scene yet.
    uint32_t _firstUnpainted = 1;
    bool _sceneShown = false;
    // Paintings of this frame, started at its beginning; every one is taken before it ends.
    PictureJobs _paintings;
    // Pictures the UI has drawn whose pixels are still to be painted, and the paintings the frame's UI
    // pass waits for.
    std::vector<uint32_t> _shownPending;
    std::vector<uint32_t> _paintedForUi;
    uint64_t _atlasVersion = 0;
    // A mesh renderer drawn on its own this frame (not a skin's part): its pose, and its place in the
    // registry's order, which its draw keeps (a later one wins a tie of depth, as it always has).
    struct LooseMesh {
        const Mesh* mesh;
        MeshPose pose;
        uint32_t order;
        float distance;  // squared, from the eye; for the transparent ones
    };
    struct OrderedDraw {
        MeshDraw draw;
        uint32_t order;
    };
    std::vector<MeshPose> _poses;
    std::vector<MeshDraw> _draws;
    std::vector<OrderedDraw> _opaque;
    std::vector<LooseMesh> _loose, _transparent;
    SpriteList _world;
    UiDrawList _ui;
    RenderStats _stats;
    int _frames = 0;
    bool _picturesShown = true;
};

}  // namespace Platform
