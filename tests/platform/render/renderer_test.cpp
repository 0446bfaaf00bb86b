// Renderer: what reaches the backend for lines, meshes and particles, the null backend's silence, when
// painted textures are painted, and a steady frame of the whole demo allocating nothing.
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <span>
#include <vector>

#include "platform/app/demo/demo_scene.h"
#include "platform/engine/node.h"
#include "platform/input/pointer_input.h"
#include "platform/input/pointer_script.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null/null_backend.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/ui_system.h"
#include "recording_backend.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

// Every test starts with an engine, a renderer on a recording backend and one camera. Tests set up
// a scene, call Tick() to run frames, then read what the backend recorded, so nothing can be
// checked before the first Tick().
class RendererTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<Testing::RecordingBackend>();
        // The raw pointer is taken before the move, since `owned` is null afterwards. The renderer
        // owns the backend from then on and the fixture just looks at it.
        backend = owned.get();
        renderer = &engine().AddSystem<Renderer>(std::move(owned));
        // A square screen makes the view as wide as it is high; the culling cases below count on
        // that for their x limits.
        renderer->SetScreenSize(1000, 1000);
        Node* eye = CreateNode("Camera");
        eye->SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
    }
    // Not owned. A test that gives the renderer another backend has to point this at the new one
    // before reading from it again.
    Testing::RecordingBackend* backend = nullptr;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

// Counts the presses delivered to its node, which tells a test both that an event was routed and
// that it came once.
struct PressCounter : Component, IPointerDownHandler {
    void OnPointerDown(const PointerEventData&) override { ++presses; }
    int presses = 0;
};

TEST_F(RendererTest, TheLineColourReachesTheDrawUnclampedAndTheRibbonHasItsWidthFacingTheCamera) {
    auto* line = CreateNode("Line")->AddComponent<LineRenderer>();
    line->SetWidth(0.5f);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {4, 0, 0});
    line->SetPosition(7, {9, 9, 9});  // beyond the count: ignored
    // Green is far above 1 on purpose: a clamp anywhere between the material and the vertex would
    // turn 255 into 1 and fail the exact comparison below.
    line->material->SetColor("_Color", {0, 255, 0, 1});
    EXPECT_EQ(line->material->GetColor("_Color"), Color(0, 255, 0, 1));
    EXPECT_EQ(line->PositionCount(), 2);
    Tick();

    const auto* world = backend->World();
    ASSERT_NE(world, nullptr);
    // Two points make one segment, drawn as two triangles of three vertices.
    ASSERT_EQ(world->vertices.size(), 6u);
    // The bounds start beyond any real position, so the first vertex replaces both.
    float minY = 1e9f, maxY = -1e9f;
    for (const SpriteVertex& v : world->vertices) {
        EXPECT_EQ(v.color, Color(0, 255, 0, 1));
        // Seen from -z, the ribbon spreads across y, flat towards the eye.
        EXPECT_NEAR(v.position.z, 0, 1e-5f);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_NEAR(maxY - minY, 0.5f, 1e-4f);

    line->SetPositionCount(1);
    Tick();
    EXPECT_EQ(backend->World(), nullptr);  // one point draws nothing
}

TEST_F(RendererTest, AColourScaleShowsRawValuesAsTheColoursTheyMean) {
    auto* line = CreateNode("Line")->AddComponent<LineRenderer>();
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {4, 0, 0});
    // Here the scale is set before the colour, while the mesh below has its colour first and its
    // scale second. Both orders have to give the same result. Alpha is scaled like the other
    // channels: 69 becomes 69 / 255, about 0.27.
    line->material->SetColorScale(1.0f / 255.0f);
    line->material->SetColor("_Color", {0, 255, 0, 69});
    Node* box = CreateNode("Box");
    box->SetPosition({0, 2, 0});
    auto* mesh = box->AddComponent<MeshRenderer>(PrimitiveType::Box, Color(255, 128, 0, 255));
    mesh->material->SetColorScale(1.0f / 255.0f);
    Tick();

    ASSERT_NE(backend->World(), nullptr);
    for (const SpriteVertex& v : backend->World()->vertices) {
        EXPECT_NEAR(v.color.g, 1.0f, 1e-5f);
        EXPECT_NEAR(v.color.a, 69.0f / 255.0f, 1e-5f);
        EXPECT_EQ(v.color.r, 0.0f);
    }
    ASSERT_EQ(backend->meshes.size(), 1u);
    EXPECT_NEAR(backend->meshes[0].color.r, 1.0f, 1e-5f);
    EXPECT_NEAR(backend->meshes[0].color.g, 128.0f / 255.0f, 1e-5f);
    // The material keeps what it was given.
    EXPECT_EQ(line->material->GetColor("_Color"), Color(0, 255, 0, 69));
}

TEST_F(RendererTest, AShadowGrowsWithTheScaleOfItsNode) {
    Node* parent = CreateNode("Boss");
    Node* node = CreateNode("Shadow", parent);
    node->AddComponent<BlobShadow>()->radius = 0.5f;
    // Runs a new frame on each call and measures the shadow's extent in x, so a scale changed
    // between two calls shows in the second result.
    auto width = [&] {
        Tick();
        float minX = 1e9f, maxX = -1e9f;
        for (const SpriteVertex& v : backend->World()->vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
        }
        return maxX - minX;
    };
    EXPECT_NEAR(width(), 1.0f, 1e-4f);
    // The scale goes on the parent, not on the shadow's own node, so it counts only if the shadow
    // uses its world scale. A radius of 0.5 gives a width of 1, and 1 times 1.5 gives 1.5.
    parent->SetLocalScale(Vector3(1.5f));
    EXPECT_NEAR(width(), 1.5f, 1e-4f);
}

TEST_F(RendererTest, TransparentMeshesComeAfterTheOpaqueOnesFarthestFirst) {
    auto place = [&](const char* name, float z, ShadingMode mode) {
        Node* node = CreateNode(name);
        node->SetPosition({0, 0, z});
        // All four meshes get the same half transparent colour, so it is the material's mode and
        // not its alpha that decides which group a mesh falls in.
        auto* r = node->AddComponent<MeshRenderer>(PrimitiveType::Box, Color(1, 0, 0, 0.5f));
        r->material->SetMode(mode);
        return r;
    };
    // The near glass is created before the far one and the opaque meshes are mixed in between, so
    // drawing in order of creation would fail. From the camera at z -10 the two panes are 12 and
    // 18 away.
    place("near glass", 2, ShadingMode::Transparent);
    place("wall", 5, ShadingMode::Lit);
    place("far glass", 8, ShadingMode::Transparent);
    place("sign", 1, ShadingMode::Unlit);
    Tick();
    ASSERT_EQ(backend->meshes.size(), 4u);
    // The order of the two opaque meshes between themselves is left open; they just have to
    // precede the glass.
    EXPECT_NE(backend->meshes[0].mode, ShadingMode::Transparent);
    EXPECT_NE(backend->meshes[1].mode, ShadingMode::Transparent);
    // Column 3 of the model matrix is the translation, so its z tells which mesh was drawn.
    EXPECT_FLOAT_EQ(backend->meshes[2].model[3].z, 8);
    EXPECT_FLOAT_EQ(backend->meshes[3].model[3].z, 2);
}

TEST_F(RendererTest, AMeshWhollyOutOfViewIsLeftOutAndOneReachingIntoItIsDrawn) {
    // The limits follow from the box's near side, not its centre. For a box one unit wide, x 9
    // reaches in to 8.5, inside the 8.7 limit, while x 10.5 reaches only to 10. The wide one at x
    // 30 spans 50, so it starts at x 5 and has to be drawn though its centre is out of view.
    struct Case {
        const char* name;
        Vector3 position;
        Vector3 scale;
        ShadingMode mode;
        bool drawn;
    };
    // The camera at z -10 looks along +z with a 60 degree view: 15 ahead it sees x within about 8.7.
    const Case cases[] = {
        {"ahead", {0, 0, 5}, Vector3(1), ShadingMode::Lit, true},
        {"behind the eye", {0, 0, -20}, Vector3(1), ShadingMode::Lit, false},
        {"far to the side", {40, 0, 5}, Vector3(1), ShadingMode::Lit, false},
        {"glass behind the eye", {0, 0, -20}, Vector3(1), ShadingMode::Transparent, false},
        {"wide, centred out of view", {30, 0, 5}, {50, 1, 1}, ShadingMode::Lit, true},
        {"just past the edge", {10.5f, 0, 5}, Vector3(1), ShadingMode::Unlit, false},
        {"touching the edge", {9.0f, 0, 5}, Vector3(1), ShadingMode::Unlit, true},
    };
    int expected = 0;
    for (const Case& c : cases) {
        Node* node = CreateNode(c.name);
        node->SetPosition(c.position);
        node->SetLocalScale(c.scale);
        node->AddComponent<MeshRenderer>(PrimitiveType::Box, Color(1, 0, 0, 1))->material->SetMode(c.mode);
        expected += c.drawn ? 1 : 0;
    }
    Tick();
    EXPECT_EQ(static_cast<int>(backend->meshes.size()), expected);
    // Drawn and culled have to add up to the whole table: 3 of the 7 cases are drawn, so 4 are
    // culled.
    EXPECT_EQ(renderer->LastFrame().meshesCulled, static_cast<int>(std::size(cases)) - expected);
    for (const Case& c : cases) {
        // Meshes are matched to cases by position. Cases that share one, such as the two behind
        // the eye, must therefore agree on `drawn`.
        const bool found = std::any_of(backend->meshes.begin(), backend->meshes.end(), [&](const auto& m) {
            return Distance(Vector3(m.model[3]), c.position) < 1e-4f;
        });
        EXPECT_EQ(found, c.drawn) << c.name;
    }
}

TEST_F(RendererTest, LiveParticlesAreDrawnAsCameraFacingQuads) {
    auto* burst = CreateNode("Burst")->AddComponent<ParticleSystem>(16);
    burst->burstCount = 10;
    // Equal start and end sizes keep the quads the same size whatever the particles' age.
    burst->startSize = burst->endSize = 0.4f;
    burst->Play();
    Tick();
    const auto* world = backend->World();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->vertices.size(), 10u * 6u);
    // Each quad lies in a plane facing the camera (constant z for a camera looking along +z).
    for (size_t q = 0; q < world->vertices.size(); q += 6)
        for (size_t k = 1; k < 6; ++k)
            EXPECT_NEAR(world->vertices[q + k].position.z, world->vertices[q].position.z, 1e-4f);
}

TEST_F(RendererTest, WorldTextFacesTheCameraCentredOnItsNode) {
    auto* text = CreateNode("Counter")->AddComponent<TextMesh>();
    text->SetText("3");
    text->characterSize = 1;
    text->GetNode().SetPosition({1, 2, 4});
    for (const Vector3 eye : {Vector3(0, 0, -10), Vector3(10, 2, 4), Vector3(1, 12, 4.01f)}) {
        camera->GetNode().SetPosition(eye);
        // The last eye is almost straight above the text, where the usual up vector would be
        // nearly parallel to the line of sight and leave the camera's roll undefined. Forward
        // serves as up for that one.
        camera->GetNode().LookAt({1, 2, 4}, std::abs(eye.y - 12) < 1e-3f ? Vectors::Forward : Vectors::Up);
        Tick();
        const auto* world = backend->World();
        ASSERT_NE(world, nullptr);
        ASSERT_GE(world->vertices.size(), 6u);
        const Vector3 toward = glm::normalize(Vector3(1, 2, 4) - eye);
        Vector3 lo(1e9f), hi(-1e9f);
        for (const SpriteVertex& v : world->vertices) {
            // A zero dot product puts the vertex in the plane through the node at right angles to
            // the line of sight, which is what facing the camera means here.
            EXPECT_NEAR(glm::dot(v.position - Vector3(1, 2, 4), toward), 0, 1e-3f);
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        // One line tall at most, around the node.
        EXPECT_LT(glm::length(hi - lo), 1.5f);
        EXPECT_LT(glm::length((lo + hi) * 0.5f - Vector3(1, 2, 4)), 0.4f);
    }
}

TEST_F(RendererTest, TheNullBackendIsGivenNothingButCamerasStillKnowTheScreen) {
    renderer->SetBackend(std::make_unique<NullBackend>());
    renderer->SetScreenSize(540, 1080);
    CreateNode("Ball")->AddComponent<MeshRenderer>(PrimitiveType::Sphere, Color(1, 1, 1, 1));
    Tick();
    // The ball stands in view, so the zero comes from the backend and not from culling.
    EXPECT_EQ(renderer->LastFrame().meshes, 0);
    EXPECT_EQ(camera->PixelSize(), Vector2(540, 1080));
}

TEST_F(RendererTest, TexturesKeepTheirIdsWhenTheBackendChanges) {
    const std::vector<uint8_t> pixels(4 * 4 * 4, 200);
    const uint32_t first = renderer->CreateTexture(4, 4, pixels.data());
    const uint32_t second = renderer->CreateTexture(4, 4, pixels.data());
    // Destroying the first texture leaves a gap in the ids. If the ids were numbered afresh for
    // the new backend, the second texture would no longer match.
    renderer->DestroyTexture(first);
    EXPECT_EQ(backend->destroyedIds, std::vector<uint32_t>({first}));

    auto owned = std::make_unique<Testing::RecordingBackend>();
    Testing::RecordingBackend* next = owned.get();
    renderer->SetBackend(std::move(owned));
    backend = next;
    // The renderer's own two (the soft dot and the font atlas) and the one still alive.
    ASSERT_EQ(next->textureIds.size(), 3u);
    EXPECT_EQ(next->textureIds.back(), second);
    EXPECT_NE(second, 0u);

    CreateNode("Shadow")->AddComponent<BlobShadow>();
    Tick();
    ASSERT_NE(next->World(), nullptr);
    // The soft dot is the first texture sent to the new backend, and the shadow's batch has to
    // name that same id.
    EXPECT_EQ(next->World()->batches.front().texture, next->textureIds.front());
}

// Paintings run on threads of their own: these tests are listed with the threaded suites.
using RendererPaintingTest = RendererTest;

TEST_F(RendererPaintingTest, APaintedTextureIsPaintedWhenFirstDrawnOrOneAFrameOnceTheSceneIsShown) {
    auto& ui = engine().AddSystem<UiSystem>();
    ui.SetDrawSink(&renderer->UiSink());
    // Paintings write here without a lock. That holds because no frame of this test paints more
    // than one picture and the list is read between frames.
    std::vector<int> painted;  // in the order the paintings ran
    auto texture = [&](int name) {
        // `name` is captured by value because the painting runs long after this call has returned.
        // `painted` is captured by reference and must outlive any frame that could still paint.
        return renderer->CreatePaintedTexture(2, 2, [&painted, name] {
            painted.push_back(name);
            return std::vector<uint8_t>(2 * 2 * 4, static_cast<uint8_t>(name));
        });
    };
    const uint32_t shown = texture(1), hidden = texture(2), unused = texture(3), dropped = texture(4);
    EXPECT_NE(shown, 0u);
    Node* canvas = CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    auto image = [&](uint32_t id, bool active) {
        Node* node = CreateNode("Image", canvas);
        node->AddComponent<RectNode>()->StretchToParent();
        Sprite sprite;
        sprite.texture = id;
        node->AddComponent<Image>()->SetSprite(sprite);
        node->SetActive(active);
        return node;
    };
    image(shown, true);
    // An inactive node is not drawn, so its texture waits for a spare moment instead of being
    // painted on demand.
    Node* later = image(hidden, false);
    EXPECT_TRUE(painted.empty()) << "nothing is painted before a frame needs it";

    Tick(2);  // no scene on screen yet: only the drawn picture
    EXPECT_EQ(painted, std::vector<int>({1}));
    EXPECT_NE(std::find(backend->textureIds.begin(), backend->textureIds.end(), shown),
              backend->textureIds.end());
    EXPECT_TRUE(renderer->PaintPending(hidden));
    renderer->DestroyTexture(dropped);
    EXPECT_TRUE(backend->destroyedIds.empty()) << "the backend never had it";

    // No copy of a painted picture is kept once it is on the device: a backend brought meanwhile has
    // it painted again the first frame that draws it, and the others once they are painted.
    auto owned = std::make_unique<Testing::RecordingBackend>();
    backend = owned.get();
    renderer->SetBackend(std::move(owned));
    EXPECT_EQ(std::count(backend->textureIds.begin(), backend->textureIds.end(), hidden), 0);
    EXPECT_TRUE(renderer->PaintPending(shown));

    // Until now just the UI was drawn. A mesh in the world is what makes the scene count as shown.
    CreateNode("Ball")->AddComponent<MeshRenderer>(PrimitiveType::Sphere, Color(1, 1, 1, 1));
    Tick();  // the scene is shown: the spare moments begin with the next frame
    // The second 1 is the repaint for the new backend, which was given no pixels for that picture
    // when it was set.
    EXPECT_EQ(painted, std::vector<int>({1, 1}));
    EXPECT_EQ(std::count(backend->textureIds.begin(), backend->textureIds.end(), shown), 1);
    Tick();
    EXPECT_EQ(painted, std::vector<int>({1, 1, 2}));
    EXPECT_EQ(std::count(backend->textureIds.begin(), backend->textureIds.end(), hidden), 1);
    later->SetActive(true);
    // Three frames are more than needed: one paints the third picture and the others find nothing
    // left to do. Showing the second picture adds no painting, as this backend already has it.
    Tick(3);
    EXPECT_EQ(painted, std::vector<int>({1, 1, 2, 3}))
        << "each painted once a backend; the dropped one never";
    EXPECT_FALSE(renderer->PaintPending(unused));
}

// Keeps, for every texture it is given, its first byte and whether the frame's screen pass came before.
class UploadOrderBackend : public Testing::RecordingBackend {
public:
    struct Upload {
        uint32_t id;
        uint8_t firstByte;
        bool afterScreenPass;
        int frame;
    };
    void BeginFrame(int width, int height, Color clear) override {
        RecordingBackend::BeginFrame(width, height, clear);
        // Cleared at the start of each frame, so the flag speaks of the current frame and not of
        // the one before.
        screenDrawn = false;
    }
    void DrawSprites(const Matrix4& viewProjection, std::span<const SpriteVertex> vertices,
                     std::span<const SpriteBatch> batches, const SpriteChanges& changes) override {
        RecordingBackend::DrawSprites(viewProjection, vertices, batches, changes);
        if (changes.pass == Platform::SpritePass::Screen) screenDrawn = true;
    }
    void CreateTexture(uint32_t id, int width, int height, TextureFormat format,
                       const uint8_t* pixels) override {
        RecordingBackend::CreateTexture(id, width, height, format, pixels);
        // Reads the first byte, so `pixels` must not be null. The base class's frame counter is
        // copied at the moment of the upload.
        uploads.push_back({id, pixels[0], screenDrawn, frames});
    }
    // Holds the renderer's own textures as well as the test's, so look entries up by id and not by
    // index.
    std::vector<Upload> uploads;
    bool screenDrawn = false;
};

TEST_F(RendererPaintingTest, PicturesFirstDrawnInOneFrameAreEachPaintedOnceAndUpBeforeTheUiIsDrawn) {
    auto owned = std::make_unique<UploadOrderBackend>();
    UploadOrderBackend* uploads = owned.get();
    renderer->SetBackend(std::move(owned));
    auto& ui = engine().AddSystem<UiSystem>();
    ui.SetDrawSink(&renderer->UiSink());
    // Several pictures may be painted at the same time on different threads, so the counts are
    // atomic.
    std::array<std::atomic<int>, 4> paintings{};
    auto texture = [&](uint8_t name) {
        return renderer->CreatePaintedTexture(8, 8, [&paintings, name] {
            ++paintings[name];
            // The bytes run from 10 to 13, one value per picture. None is 0, so the empty record
            // returned for a missing upload cannot pass for a real one.
            return std::vector<uint8_t>(8 * 8 * 4, static_cast<uint8_t>(10 + name));
        });
    };
    const uint32_t ids[4] = {texture(0), texture(1), texture(2), texture(3)};
    Node* canvas = CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    // The fourth texture gets no image, so no draw asks for it and it has to wait for the spare
    // moment.
    for (int i = 0; i < 3; ++i) {
        Node* node = CreateNode("Image", canvas);
        node->AddComponent<RectNode>()->StretchToParent();
        Sprite sprite;
        sprite.texture = ids[i];
        node->AddComponent<Image>()->SetSprite(sprite);
    }
    CreateNode("Ball")->AddComponent<MeshRenderer>(PrimitiveType::Sphere, Color(1, 1, 1, 1));
    Tick(2);  // the three on screen, then the fourth in the spare moment of the next frame

    auto upload = [&](uint32_t id) {
        const auto it = std::find_if(uploads->uploads.begin(), uploads->uploads.end(),
                                     [id](const UploadOrderBackend::Upload& u) { return u.id == id; });
        EXPECT_NE(it, uploads->uploads.end()) << "texture " << id << " never went up";
        return it == uploads->uploads.end() ? UploadOrderBackend::Upload{} : *it;
    };
    for (uint8_t i = 0; i < 4; ++i) {
        EXPECT_EQ(paintings[i], 1) << "picture " << int(i);
        const UploadOrderBackend::Upload up = upload(ids[i]);
        EXPECT_EQ(up.firstByte, 10 + i) << "each texture has its own picture's pixels";
        // The lookup above returns the first match, so a second upload of the same texture would
        // show only in this count.
        EXPECT_EQ(std::count_if(uploads->uploads.begin(), uploads->uploads.end(),
                                [&](const UploadOrderBackend::Upload& u) { return u.id == ids[i]; }),
                  1);
        // Frames count from 1. The ball shows the scene in frame 1, along with the three images,
        // so the fourth picture goes up in frame 2.
        EXPECT_EQ(up.frame, i < 3 ? 1 : 2);
        if (i < 3) {
            EXPECT_FALSE(up.afterScreenPass) << "drawn before its pixels were up";
        }
    }
}

TEST_F(RendererTest, SystemsRunByTheirStageWhateverOrderTheyWereAddedIn) {
    // The renderer came first (the fixture), the UI before the pointer.
    auto& ui = engine().AddSystem<UiSystem>();
    auto& input = engine().AddSystem<PointerInput>();
    ui.SetDrawSink(&renderer->UiSink());
    input.SetScreenSize({1000, 1000});
    Node* canvas = CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    Node* button = CreateNode("Button", canvas);
    button->AddComponent<RectNode>()->StretchToParent();
    // Pointer hits are found among graphics, so without an image the button would have nothing to
    // hit.
    button->AddComponent<Image>();
    auto* counter = button->AddComponent<PressCounter>();

    PointerScript(input).InjectPress({500, 500});
    // A single frame has to carry the press through input, UI and drawing. If the systems ran in
    // the order they were added, the renderer would come first and miss the UI's work.
    Tick();
    EXPECT_EQ(counter->presses, 1);         // routed on the frame of the press
    ASSERT_NE(backend->Screen(), nullptr);  // painted and drawn in the same frame
    EXPECT_EQ(backend->Screen()->vertices.size(), 6u);
}

TEST_F(RendererTest, ASteadyFrameOfTheDemoAllocatesNothing) {
    // The fixture's camera is removed at once, before the demo is built. `camera` must not be used
    // after this.
    DestroyImmediate(&camera->GetNode());
    DemoScene& demo = BuildDemo(engine());
    Tick(30);  // glyphs packed, pools warm, the burst played once
    // The burst is played again so that the measured frames include live particles, and the two
    // frames after it keep its start out of the count.
    demo.burst->Play();
    Tick(2);
    // Declared outside the block so that the checks run after the counter is gone and their own
    // allocations are not counted.
    size_t allocations = 0;
    {
        Testing::AllocationCounter counter;
        Tick(10);
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // These minimums show that the frames drew a full scene; an empty one would also allocate
    // nothing.
    EXPECT_GT(renderer->LastFrame().meshes, 10);
    EXPECT_GT(renderer->LastFrame().uiCommands, 5);
    EXPECT_GT(renderer->LastFrame().uiTriangles, 100);
}

// A level's teardown frees thousands of mesh renderers in one frame. The C library's heap keeps freed
// blocks of up to 120 bytes (on 64 bits) in bins it never merges; a larger component is merged with its
// neighbours as it is freed, which costs each one more the more of them go at once.
TEST(MeshRendererSizeTest, AMeshRendererFitsTheHeapsUnmergedBins) {
    if constexpr (sizeof(void*) == 8) {
        // The size covers the object itself and not what its members point to. A new field that
        // takes it past 120 bytes fails here.
        EXPECT_LE(sizeof(MeshRenderer), 120u);
    }
}

}  // namespace
