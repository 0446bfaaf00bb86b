// Renderer: per frame, gathers the registered drawables into reused arrays and hands them to the backend.
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/freed_memory.h"
#include "platform/engine/node.h"
#include "platform/engine/profile.h"
#include "platform/render/atlas_packer.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registry.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/text_layout.h"
#include "platform/render/text_mesh.h"
#include "platform/render/view_frustum.h"

namespace Platform {

// Turns the scene's enabled drawables and the UI's kept triangles into draw calls once per frame.
// OnRender starts any picture painting that is due, gathers and draws meshes, rebuilds the world's
// sprites, uploads new glyphs, then draws the UI on top. Glyphs and finished pictures have to
// reach the backend before the pass that samples them, and much of the ordering here serves that.
// Texture records are the lasting copy of what the backend holds, so a new backend can be filled
// from them. The draw arrays are members that are cleared and refilled, which keeps their capacity
// between frames.
Renderer* Renderer::_current = nullptr;

Renderer::Renderer(std::unique_ptr<RenderBackend> backend)
    : EngineSystem(FrameStage::Render), _backend(std::move(backend)), _font(&Font::Default()) {
    _current = this;
    _poses.reserve(2048);
    _draws.reserve(512);
    _opaque.reserve(512);
    _loose.reserve(1024);
    _transparent.reserve(256);
    _world.Reserve(16384);
    // A soft round dot: particles and blob shadows.
    constexpr int kSize = 64;
    TextureRecord dot{kSize, kSize, TextureFormat::Rgba8, std::vector<uint8_t>(kSize * kSize * 4, 255),
                      true,  {}};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            const float alpha = Clamp01((1.0f - std::sqrt(dx * dx + dy * dy)) * 2.5f);
            dot.pixels[static_cast<size_t>(y * kSize + x) * 4 + 3] = static_cast<uint8_t>(alpha * 255.0f);
        }
    }
    _textures.push_back(std::move(dot));
    _textures.push_back({Font::kAtlasSize, Font::kAtlasSize, TextureFormat::Alpha8, {}, true, {}});
    _ui.SetFont(_font, kAtlasTexture);
    _ui.SetPictures(this);
    _ui.SetDrawing(_backend->Draws());
    _shownPending.reserve(64);
    _paintedForUi.reserve(64);
    UploadTextures();
}

Renderer::~Renderer() {
    // A renderer made later may have taken over as the current one, and destroying an older one
    // must not clear it.
    if (_current == this) _current = nullptr;
}

Renderer* Renderer::Current() {
    return _current;
}

void Renderer::SetScreenSize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    // The cameras take a new screen at once, not at the next draw: what fits itself to the screen in
    // the frame's late update then sees it before the first frame drawn for that screen.
    if (!Engine::Current()) return;
    for (Camera* camera : RenderRegistry::Get().cameras.Items()) camera->SetPixelSize(ScreenSize());
}

// Ids stay the same across the swap, so sprites and images that already hold one keep working once
// the textures are made again under it.
void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
    _backend = std::move(backend);
    _ui.SetDrawing(_backend->Draws());
    _ui.ForgetTaken();  // the new backend holds none of the UI's vertices yet
    UploadTextures();
}

void Renderer::UploadTextures() {
    for (size_t i = 0; i < _textures.size(); ++i) {
        TextureRecord& t = _textures[i];
        if (t.kind == Kind::Page) {
            t.made = false;  // made again when its first picture goes up
            continue;
        }
        if (!t.live || t.pending) continue;  // a picture not painted yet goes up when it is
        if (t.kind == Kind::Picture) {
            // One the UI has drawn is painted again on the next frame, the others when they would be.
            t.pending = true;
            if (t.shown) _shownPending.push_back(static_cast<uint32_t>(i + 1));
            _firstUnpainted = std::min(_firstUnpainted, static_cast<uint32_t>(i + 1));
            continue;
        }
        if (t.paint) {
            // Painted for the old backend, whose copy is gone with it: painted again when next needed.
            t.pending = true;
            _firstUnpainted = std::min(_firstUnpainted, static_cast<uint32_t>(i + 1));
            continue;
        }
        const uint8_t* pixels = i + 1 == kAtlasTexture ? _font->AtlasPixels().data() : t.pixels.data();
        _backend->CreateTexture(static_cast<uint32_t>(i + 1), t.width, t.height, t.format, pixels);
    }
    AtlasRegion sent;
    _font->TakeChangedRegion(sent);  // all of it went up just now
    _atlasVersion = _font->AtlasVersion();
}

void Renderer::UploadAtlasChanges() {
    if (_font->AtlasVersion() == _atlasVersion) return;
    // A new glyph sends its own rectangle, not the whole atlas.
    AtlasRegion region;
    if (_font->TakeChangedRegion(region)) {
        // The atlas has one byte per texel, so the offset is a plain texel index: a region at x
        // 10, y 3 starts at 3 * kAtlasSize + 10. The row length passed along is the full atlas
        // width, since the region's rows are not packed together.
        const size_t offset =
            static_cast<size_t>(region.y) * Font::kAtlasSize + static_cast<size_t>(region.x);
        _backend->UpdateTextureRegion(kAtlasTexture, region.x, region.y, region.width, region.height,
                                      &_font->AtlasPixels()[offset], Font::kAtlasSize);
    }
    _atlasVersion = _font->AtlasVersion();
}

uint32_t Renderer::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (!_picturesShown) return 0;
    TextureRecord record;
    record.width = width;
    record.height = height;
    // `rgba` must hold width * height * 4 bytes. The copy lets UploadTextures make the texture
    // again after a change of backend.
    record.pixels.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    record.live = true;
    _textures.push_back(std::move(record));
    const auto id = static_cast<uint32_t>(_textures.size());
    _backend->CreateTexture(id, width, height, TextureFormat::Rgba8, rgba);
    return id;
}

uint32_t Renderer::CreatePaintedTexture(int width, int height, std::function<std::vector<uint8_t>()> paint) {
    if (!_picturesShown) return 0;
    TextureRecord record;
    record.width = width;
    record.height = height;
    record.paint = std::move(paint);
    record.pending = true;
    record.live = true;
    _textures.push_back(std::move(record));
    return static_cast<uint32_t>(_textures.size());
}

uint32_t Renderer::CreatePaintedPicture(int width, int height, std::function<std::vector<uint8_t>()> paint) {
    const uint32_t id = CreatePaintedTexture(width, height, std::move(paint));
    if (id) _textures[id - 1].kind = Kind::Picture;
    return id;
}

bool Renderer::PaintPending(uint32_t id) const {
    return id > 0 && id <= _textures.size() && _textures[id - 1].pending;
}

uint32_t Renderer::PageOf(uint32_t picture) const {
    if (picture == 0 || picture > _textures.size() || _textures[picture - 1].kind != Kind::Picture) return 0;
    return _textures[picture - 1].page;
}

bool Renderer::PagePlace(uint32_t texture, uint32_t& page, UiRect& place) {
    if (texture == 0 || texture > _textures.size()) return false;
    if (_textures[texture - 1].kind != Kind::Picture || !_textures[texture - 1].live) return false;
    // Before the scene is first shown (a cold start's first frame) a picture drawn goes on a page of
    // its own: making one big page then would hold the first frame up. The rest are packed together
    // later, in a spare moment or when first drawn.
    if (_textures[texture - 1].page == 0) PackPictures(_sceneShown ? 0 : texture);
    TextureRecord& t = _textures[texture - 1];
    const TextureRecord& p = _textures[t.page - 1];
    page = t.page;
    // Texture coordinates run up from the bottom of a picture, whose rows go up from the top.
    const auto w = static_cast<float>(p.width), h = static_cast<float>(p.height);
    place.min = {static_cast<float>(t.x) / w, 1.0f - static_cast<float>(t.y + t.height) / h};
    place.size = {static_cast<float>(t.width) / w, static_cast<float>(t.height) / h};
    if (!t.shown) {
        t.shown = true;
        if (t.pending) _shownPending.push_back(texture);
    }
    return true;
}

void Renderer::PackPictures(uint32_t only) {
    // Every picture not on a page yet goes onto new pages together: the HUD makes its pictures
    // before it first draws, so those alive at once share pages, packed tallest first.
    std::vector<uint32_t> ids;
    std::vector<PictureSize> sizes;
    for (size_t i = 0; i < _textures.size(); ++i) {
        const TextureRecord& t = _textures[i];
        if (t.kind != Kind::Picture || !t.live || t.page) continue;
        if (only && i + 1 != only) continue;
        ids.push_back(static_cast<uint32_t>(i + 1));
        sizes.push_back({t.width, t.height});
    }
    std::vector<PicturePlace> places;
    const std::vector<AtlasPage> pages = Platform::PackPictures(sizes, places);
    const auto firstPage = static_cast<uint32_t>(_textures.size() + 1);
    for (const AtlasPage& page : pages) {
        TextureRecord record;
        record.kind = Kind::Page;
        record.width = page.width;
        record.height = page.height;
        record.live = true;
        _textures.push_back(std::move(record));
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        TextureRecord& t = _textures[ids[i] - 1];
        t.page = firstPage + static_cast<uint32_t>(places[i].page);
        t.x = places[i].x;
        t.y = places[i].y;
        ++_textures[t.page - 1].pictures;
    }
}

void Renderer::UploadPicture(uint32_t id, const std::vector<uint8_t>& pixels) {
    const TextureRecord& t = _textures[id - 1];
    TextureRecord& page = _textures[t.page - 1];
    if (!page.made) {
        // Its texels are written picture by picture, each before it is first drawn.
        _backend->CreateTexture(t.page, page.width, page.height, TextureFormat::Rgba8, nullptr);
        page.made = true;
    }
    // The picture with its edges repeated one texel out: filtered at its very edge it reads its own
    // texels, as a texture of its own clamped at the edge would.
    const int w = t.width, h = t.height, bw = w + 2 * kAtlasBorder, bh = h + 2 * kAtlasBorder;
    std::vector<uint8_t> bordered(static_cast<size_t>(bw) * static_cast<size_t>(bh) * 4);
    for (int y = 0; y < bh; ++y) {
        const int from = std::clamp(y - kAtlasBorder, 0, h - 1);
        for (int x = 0; x < bw; ++x) {
            const int fromX = std::clamp(x - kAtlasBorder, 0, w - 1);
            const uint8_t* in =
                &pixels[(static_cast<size_t>(from) * static_cast<size_t>(w) + static_cast<size_t>(fromX)) *
                        4];
            uint8_t* out =
                &bordered[(static_cast<size_t>(y) * static_cast<size_t>(bw) + static_cast<size_t>(x)) * 4];
            std::copy(in, in + 4, out);
        }
    }
    _backend->UpdateTextureRegion(t.page, t.x - kAtlasBorder, t.y - kAtlasBorder, bw, bh, bordered.data(),
                                  bw);
}

void Renderer::StartPainting(uint32_t id, bool spare) {
    if (_textures[id - 1].kind == Kind::Picture && _textures[id - 1].page == 0) PackPictures();
    TextureRecord& t = _textures[id - 1];
    // A copy runs: the painting is kept to paint the picture again for another backend.
    if (spare) {
        // Nothing on screen waits for it: it also hands back the scratch it freed on its thread's
        // heap, which would otherwise stay resident (a frame that waits for its paintings does not
        // wait for that too).
        _paintings.Start(id, [paint = t.paint] {
            std::vector<uint8_t> pixels = paint();
            ReturnFreedMemory();
            return pixels;
        });
    } else {
        _paintings.Start(id, t.paint);
    }
    t.pending = false;
}

void Renderer::StartPaintings(const SpriteList& ui) {
    if (_sceneShown) {
        while (_firstUnpainted <= _textures.size() && !PaintPending(_firstUnpainted)) ++_firstUnpainted;
        if (_firstUnpainted <= _textures.size()) StartPainting(_firstUnpainted++, true);
    }
    _paintedForUi.clear();
    for (const SpriteBatch& batch : ui.Batches()) {
        if (!PaintPending(batch.texture)) continue;
        StartPainting(batch.texture);
        _paintedForUi.push_back(batch.texture);
    }
    for (uint32_t id : _shownPending) {
        if (!PaintPending(id)) continue;
        StartPainting(id);
        _paintedForUi.push_back(id);
    }
    _shownPending.clear();
}

void Renderer::FinishPainting(uint32_t id) {
    // The pixels live on the device from now on: no copy is kept, since the painting can make them
    // again.
    std::vector<uint8_t> pixels = _paintings.Take(id);
    const TextureRecord& t = _textures[id - 1];
    if (!t.live) return;  // released while it was painted
    pixels.resize(static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4);
    if (t.kind == Kind::Picture) {
        UploadPicture(id, pixels);
        return;
    }
    _backend->CreateTexture(id, t.width, t.height, TextureFormat::Rgba8, pixels.data());
}

void Renderer::FinishDrawnPaintings() {
    for (uint32_t id : _paintedForUi)
        if (_paintings.Running(id)) FinishPainting(id);
    _paintedForUi.clear();
}

void Renderer::DestroyTexture(uint32_t id) {
    if (id <= kAtlasTexture || id > _textures.size() || !_textures[id - 1].live) return;
    TextureRecord& t = _textures[id - 1];
    if (t.kind == Kind::Page) return;  // it goes with its last picture
    if (t.kind == Kind::Picture) {
        const uint32_t page = t.page;
        t = {};
        if (page && --_textures[page - 1].pictures == 0) {
            if (_textures[page - 1].made) _backend->DestroyTexture(page);
            _textures[page - 1] = {};
        }
        return;
    }
    const bool uploaded = !t.pending;
    t = {};
    if (uploaded) _backend->DestroyTexture(id);
}

void Renderer::OnRender() {
    ++_frames;
    _stats = {};
    const Vector2 screen = ScreenSize();
    for (Camera* camera : RenderRegistry::Get().cameras.Items()) camera->SetPixelSize(screen);
    if (!_backend->Draws()) return;  // the UI painted nothing either
    // The pictures this frame is the first to draw, and one more in the spare moment once the scene
    // has been shown, are painted while the scene draws (a first frame's draws are the driver's
    // slowest), and wait only for the UI's pass.
    const SpriteList& ui = _ui.Sprites();
    StartPaintings(ui);
    Camera* camera = Camera::Main();
    _backend->BeginFrame(_width, _height, camera ? camera->backgroundColor : clearColor);
    if (camera) {
        PLATFORM_PROFILE_SCOPE(RenderScene);
        const Matrix4 viewProjection = camera->ViewProjectionMatrix();
        CollectMeshes(*camera, viewProjection);
        SceneLighting lighting;
        if (const DirectionalLight* light = DirectionalLight::Main()) {
            lighting.direction = light->Direction();
            lighting.color = light->color;
            lighting.intensity = light->intensity;
        }
        lighting.ambient = ambientColor;
        _backend->DrawMeshes(viewProjection, lighting, _poses, _draws);
        BuildWorldSprites(*camera);
        UploadAtlasChanges();
        // Particles and lines move every frame: the world's sprites go up whole.
        if (!_world.Empty())
            _backend->DrawSprites(viewProjection, _world.Vertices(), _world.Batches(), {SpritePass::World});
        _stats.spriteTriangles = static_cast<int>(_world.Vertices().size() / 3);
    }
    UploadAtlasChanges();
    PLATFORM_PROFILE_SCOPE(RenderUi);
    // The UI's triangles are kept from frame to frame: only the commands that changed go up again.
    const VertexRange changed = _ui.TakeChanges();
    FinishDrawnPaintings();
    if (!ui.Empty()) {
        const Matrix4 pixels = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f);
        _backend->DrawSprites(pixels, ui.Vertices(), ui.Batches(),
                              {SpritePass::Screen, changed.first, changed.count});
    }
    _stats.uiTriangles = static_cast<int>(ui.Vertices().size() / 3);
    _stats.uiCommands = _ui.CommandCount();
    _stats.uiRebuilt = _ui.RebuiltCount();
    _stats.uiUploadedVertices = static_cast<int>(changed.count);
    while (!_paintings.Empty()) FinishPainting(_paintings.First());
    _backend->EndFrame();
    _stats.drawCalls = _backend->DrawCalls();
    if (_stats.meshes > 0) _sceneShown = true;
}

void Renderer::CollectMeshes(const Camera& camera, const Matrix4& viewProjection) {
    _poses.clear();
    _draws.clear();
    _opaque.clear();
    _loose.clear();
    _transparent.clear();
    RenderRegistry& registry = RenderRegistry::Get();
    // Each skin's block of poses, every bone hidden until its part is met below.
    constexpr uint32_t kUnseen = ~uint32_t(0);
    for (SkinnedMeshRenderer* skin : registry.skins.Items()) {
        if (!skin->Prepare()) continue;
        skin->_frame = _frames;
        skin->_poseBase = static_cast<uint32_t>(_poses.size());
        skin->_firstSeen = kUnseen;
        skin->_firstBoneShown = kUnseen;
        skin->_lastBoneShown = 0;
        _poses.resize(_poses.size() + skin->_bones.size(), MeshPose{Matrix4(0.0f), {}, ShadingMode::Lit});
    }
    const Vector3 eye = camera.GetNode().Position();
    // A skin's parts are drawn with their skin whatever each one's box says; a loose mesh wholly
    // outside the view is not drawn at all: the driver would shade all its vertices to clip them.
    const ViewFrustum view(viewProjection);
    auto outside = [&](const MeshRenderer& r, const Matrix4& model) {
        if (view.MaySee(model, r.mesh->BoundsCenter(), r.mesh->BoundsExtents())) return false;
        ++_stats.meshesCulled;
        return true;
    };
    int drawn = 0;
    uint32_t order = 0;
    for (MeshRenderer* r : registry.meshes.Items()) {
        ++order;
        if (!r->mesh || !r->material || r->mesh->Indices().empty()) continue;
        const Matrix4& model = r->GetNode().LocalToWorld();
        const MeshPose pose{model, r->material->DisplayColor(), r->material->Mode()};
        if (pose.mode == ShadingMode::Transparent) {
            if (outside(*r, model)) continue;
            ++drawn;
            _transparent.push_back({r->mesh.get(), pose, order, glm::distance2(Vector3(model[3]), eye)});
            continue;
        }
        if (SkinnedMeshRenderer* skin = r->_skin.Get();
            skin && skin->_frame == _frames && skin->Holds(*r, r->_skinBone)) {
            _poses[skin->_poseBase + r->_skinBone] = pose;
            skin->_firstSeen = std::min(skin->_firstSeen, order);
            skin->_firstBoneShown = std::min(skin->_firstBoneShown, r->_skinBone);
            skin->_lastBoneShown = std::max(skin->_lastBoneShown, r->_skinBone);
            ++drawn;
            continue;
        }
        if (outside(*r, model)) continue;
        ++drawn;
        _loose.push_back({r->mesh.get(), pose, order, 0});
    }
    for (SkinnedMeshRenderer* skin : registry.skins.Items()) {
        if (skin->_frame != _frames || skin->_firstSeen == kUnseen) continue;
        // The bones before the first shown and after the last would fold to a point: left out.
        const uint32_t from = skin->_boneIndexStart[skin->_firstBoneShown],
                       to = skin->_boneIndexStart[skin->_lastBoneShown + 1];
        _opaque.push_back({{skin->_merged.get(), skin->_poseBase, static_cast<uint32_t>(skin->_bones.size()),
                            1, false, from, to - from},
                           skin->_firstSeen});
    }
    CollectLooseMeshes(view);
    // The opaque draws in the order their first mesh renderer came, so what won a tie of depth before
    // still does; the runs of one mesh in their own order.
    std::sort(_opaque.begin(), _opaque.end(), [](const OrderedDraw& a, const OrderedDraw& b) {
        return a.order != b.order ? a.order < b.order : a.draw.firstIndex < b.draw.firstIndex;
    });
    for (const OrderedDraw& d : _opaque) _draws.push_back(d.draw);
    // Back to front, so nearer glass blends over farther.
    // (std::sort, not a stable sort, which would take a buffer every frame: the order breaks ties.)
    std::sort(_transparent.begin(), _transparent.end(), [](const LooseMesh& a, const LooseMesh& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    for (const LooseMesh& m : _transparent) {
        _draws.push_back({m.mesh, static_cast<uint32_t>(_poses.size()), 1, 1, true});
        _poses.push_back(m.pose);
    }
    _stats.meshes = drawn;
    _stats.meshDraws = static_cast<int>(_draws.size());
    for (const MeshDraw& d : _draws) {
        const size_t vertices = d.mesh->Vertices().size(), indices = d.mesh->Indices().size();
        const size_t drawn =
            std::min<size_t>(d.indexCount, indices - std::min<size_t>(d.firstIndex, indices));
        _stats.meshVertices += static_cast<int>(indices > 0 ? vertices * drawn / indices * d.instances : 0);
    }
}

void Renderer::CollectLooseMeshes(const ViewFrustum& view) {
    // Copies of one mesh go in one instanced draw, each with its own pose and colour.
    std::sort(_loose.begin(), _loose.end(), [](const LooseMesh& a, const LooseMesh& b) {
        return a.mesh != b.mesh ? a.mesh->Id() < b.mesh->Id() : a.order < b.order;
    });
    for (size_t i = 0; i < _loose.size();) {
        size_t end = i;
        const auto first = static_cast<uint32_t>(_poses.size());
        while (end < _loose.size() && _loose[end].mesh == _loose[i].mesh)
            _poses.push_back(_loose[end++].pose);
        const Mesh& mesh = *_loose[i].mesh;
        if (end - i == 1 && !mesh.Runs().empty()) {
            // A large mesh of its own: only its runs the view may take in, those that follow each other
            // in one draw. A gap of a run or two is drawn through: its triangles, wholly outside the
            // view, cost the driver less than another draw.
            constexpr uint32_t kRunsDrawnThrough = 2;
            const Matrix4& model = _loose[i].pose.model;
            uint32_t from = 0, to = 0;
            for (const MeshRun& run : mesh.Runs()) {
                if (!view.MaySee(model, run.center, run.extents)) continue;
                if (to == 0 || run.firstIndex - to > kRunsDrawnThrough * Mesh::kRunTriangles * 3) {
                    if (to > from)
                        _opaque.push_back({{&mesh, first, 1, 1, false, from, to - from}, _loose[i].order});
                    from = run.firstIndex;
                }
                to = run.firstIndex + run.indexCount;
            }
            if (to > from) _opaque.push_back({{&mesh, first, 1, 1, false, from, to - from}, _loose[i].order});
        } else {
            _opaque.push_back({{&mesh, first, 1, static_cast<uint32_t>(end - i), false}, _loose[i].order});
        }
        i = end;
    }
}

// World sprites write no depth, so where they overlap the order of these calls matters: shadows
// come first and text last.
void Renderer::BuildWorldSprites(const Camera& camera) {
    _world.Clear();
    Shadows();
    Lines(camera);
    Particles(camera);
    Texts(camera);
}

void Renderer::Shadows() {
    static const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (BlobShadow* s : RenderRegistry::Get().shadows.Items()) {
        const Vector3 p = s->GetNode().Position();
        // A scaled fighter (a boss) casts a shadow to match.
        const float y = s->groundHeight + 0.02f, r = s->radius * s->GetNode().LossyScale().x;
        const Vector3 corners[4] = {
            {p.x - r, y, p.z - r}, {p.x + r, y, p.z - r}, {p.x + r, y, p.z + r}, {p.x - r, y, p.z + r}};
        _world.Quad(corners, uv, {0, 0, 0, s->opacity}, kDotTexture);
    }
}

void Renderer::Lines(const Camera& camera) {
    static const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vector3 eye = camera.GetNode().Position();
    for (LineRenderer* line : RenderRegistry::Get().lines.Items()) {
        const int count = line->PositionCount();
        if (count < 2 || !line->material) continue;
        const Color color = line->material->DisplayColor();
        // The full length is needed first, because the width at each point depends on how far
        // along the line it lies.
        float total = 0;
        for (int i = 1; i < count; ++i) total += Distance(line->WorldPosition(i - 1), line->WorldPosition(i));
        // The ribbon's side at each point lies across the line and across the view to that point.
        auto side = [&](int i, float along) {
            const Vector3 p = line->WorldPosition(i);
            // An inner point uses the direction from its previous to its next neighbour, which
            // evens out the bend; the clamped indices leave an end point with its single segment.
            const Vector3 tangent =
                line->WorldPosition(std::min(i + 1, count - 1)) - line->WorldPosition(std::max(i - 1, 0));
            // Going from width 0.2 to 0.1 over a length of 4, the point at 1 gets 0.175, half of
            // it to each side. A line of no length keeps startWidth.
            const float width = Lerp(line->startWidth, line->endWidth, total > 0 ? along / total : 0.0f);
            return SafeNormalize(glm::cross(tangent, eye - p)) * (width * 0.5f);
        };
        float along = 0;
        Vector3 prevSide = side(0, 0);
        for (int i = 1; i < count; ++i) {
            const Vector3 a = line->WorldPosition(i - 1), b = line->WorldPosition(i);
            along += Distance(a, b);
            const Vector3 nextSide = side(i, along);
            const Vector3 corners[4] = {a - prevSide, b - nextSide, b + nextSide, a + prevSide};
            _world.Quad(corners, uv, color, 0);
            // Neighbouring quads share this side, so the ribbon has no gaps at its bends.
            prevSide = nextSide;
        }
    }
}

void Renderer::Particles(const Camera& camera) {
    static const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The camera's own axes span each particle's quad, so it faces the view squarely.
    const Vector3 right = camera.GetNode().Right(), up = camera.GetNode().Up();
    for (ParticleSystem* system : RenderRegistry::Get().particles.Items()) {
        if (!system->IsAlive()) continue;
        for (const Particle& p : system->Pool()) {
            // The pool also holds slots with no living particle, marked by a lifetime of zero or
            // less.
            if (p.lifetime <= 0) continue;
            const float h = system->SizeAt(p) * 0.5f;
            const Vector3 corners[4] = {p.position - right * h - up * h, p.position + right * h - up * h,
                                        p.position + right * h + up * h, p.position - right * h + up * h};
            _world.Quad(corners, uv, system->ColorAt(p), kDotTexture);
        }
    }
}

void Renderer::Texts(const Camera& camera) {
    for (TextMesh* text : RenderRegistry::Get().texts.Items()) {
        if (text->Text().empty()) continue;
        const Node& node = text->GetNode();
        const float size = static_cast<float>(std::max(4, text->fontSize));
        const FontMetrics metrics = _font->Metrics(size);
        const Vector2 block = _font->Measure(text->Text(), size);
        // Converts layout pixels to world units: characterSize 1 with a line height of 40 and a y
        // scale of 2 gives 0.05 a pixel, so a line is 2 units tall. The y scale is used for both
        // axes, which keeps the letters' proportions.
        const float scale = text->characterSize / std::max(1.0f, metrics.lineHeight) * node.LossyScale().y;
        const Vector3 xAxis = (text->faceCamera ? camera.GetNode().Right() : node.Right()) * scale;
        const Vector3 yAxis = (text->faceCamera ? camera.GetNode().Up() : node.Up()) * scale;
        const float align = text->alignment == TextAlignment::Left    ? 0.0f
                            : text->alignment == TextAlignment::Right ? 1.0f
                                                                      : 0.5f;
        TextPlane plane;
        // Moves the origin back by the aligned share of the block's width and by half its height,
        // so the node's position is the text's anchor. A centred block 100 pixels wide starts 50
        // pixels before the node.
        plane.origin = node.Position() - xAxis * (block.x * align) - yAxis * (block.y * 0.5f);
        plane.xAxis = xAxis;
        plane.yAxis = yAxis;
        LayoutText(_world, *_font, kAtlasTexture, text->Text(), size, align, block, plane, text->color,
                   text->outlineWidth, text->outlineColor);
    }
}

}  // namespace Platform
