// The demo scene: everything is built in code from platform parts only.
#include "platform/app/demo/demo_scene.h"

#include <cmath>
#include <string>

#include "platform/app/demo/demo_picker.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#if defined(__EMSCRIPTEN__)
#include "platform/audio/web/web_audio_backend.h"
#else
#include "platform/audio/sdl/sdl_audio_backend.h"
#endif
#include "platform/audio/sound_effects.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null/null_backend.h"
#include "platform/render/particle_system.h"
#include "platform/render/procedural_meshes.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/storage/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace Platform {
namespace {

// BuildHud reads the saved count under this key and the click handler writes it back, so a changed
// key starts the count again from 0.
constexpr const char* kDemoClicksKey = "DemoClicks";

// Keeps the demo's scene state alive with the scene and animates the HUD's bars.
class DemoState : public Component {
public:
    // Held by value: the reference BuildDemo returns and the pointer in the click handler both
    // point into this component, and end with it.
    DemoScene scene;
    // BuildHud fills both Refs. Update looks them up afresh each frame and skips one that yields
    // null.
    Ref<Image> bar;
    Ref<Image> dial;
    void Update() override {
        const float t = static_cast<float>(Time::GameTime());
        // The sine's -1 to 1 becomes a fill of 0 to 1, so the bar swings smoothly both ways and
        // starts half full at time 0.
        if (Image* b = bar.Get()) b->SetFillAmount(0.5f + 0.5f * std::sin(t * 1.3f));
        // The dial climbs from 0 and drops back every 4 units of game time: at 5, 1.25 wraps to
        // 0.25.
        if (Image* d = dial.Get()) d->SetFillAmount(std::fmod(t * 0.25f, 1.0f));
    }
};

// Creates one lit, coloured shape at `at`. `shadow` is the blob shadow's radius, and 0 adds no
// shadow component. The node is returned so that callers can turn it or add to it. No collider is
// added here, so a shape takes part in physics picking only if its caller gives it one, as the
// ball's does.
Node* Solid(const char* name, std::shared_ptr<Mesh> mesh, Color color, Vector3 at, float shadow = 0) {
    Node* node = CreateNode(name);
    node->SetPosition(at);
    node->AddComponent<MeshRenderer>(std::move(mesh), Material::Lit(color));
    if (shadow > 0) node->AddComponent<BlobShadow>()->radius = shadow;
    return node;
}

// Puts text on a child rect of its own, so a parent that already carries an Image keeps it. The
// 100 by 100 size is only a starting value: stretching to the parent replaces it, and the text's
// box comes from the parent's.
Text* Label(Node* parent, std::string_view text, float size, Color color) {
    RectNode* rect = CreateRectNode("Label", parent, {0.5f, 0.5f}, {0, 0}, {100, 100});
    rect->StretchToParent();
    auto* label = rect->GetNode().AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->color = color;
    return label;
}

// Builds the 3D part and fills the camera, ball, line and burst of `demo`. The picker comes last
// because it copies those pointers, which must be set by then.
void BuildField(DemoScene& demo) {
    Node* cameraNode = CreateNode("Main Camera");
    cameraNode->SetTag("MainCamera");
    cameraNode->SetPosition({0, 9.5f, -12});
    cameraNode->LookAt({0, 0, 2});
    demo.camera = cameraNode->AddComponent<Camera>();
    demo.camera->fieldOfView = 55;
    cameraNode->AddComponent<AudioListener>();

    Node* sun = CreateNode("Sun");
    // The negative y makes the light shine downwards, tilted a little towards positive x and z.
    sun->SetRotation(LookRotation(SafeNormalize(Vector3(0.4f, -1.0f, 0.6f))));
    sun->AddComponent<DirectionalLight>();

    // Drawn only. DemoPicker finds the ground by solving for y = 0, not by hitting this mesh, so a
    // plane moved up or down would no longer match where the ball is dragged.
    Solid("Ground", ProceduralMeshes::Plane({14, 22}), {0.93f, 0.96f, 1.0f, 1}, {0, 0, 2});
    Solid("Crate", ProceduralMeshes::Shared(PrimitiveType::Box), {0.72f, 0.5f, 0.3f, 1}, {-3.5f, 0.5f, 1},
          0.8f);
    Solid("Snowman", ProceduralMeshes::Sphere(0.7f), {1, 1, 1, 1}, {3.2f, 0.7f, 4}, 0.8f);
    // The body spans heights 0 to 1.4 and the head starts at 1.3, so the two overlap by 0.1 and
    // show no gap. The head has no shadow because the body's lies below it.
    Solid("Snowman head", ProceduralMeshes::Sphere(0.45f), {1, 1, 1, 1}, {3.2f, 1.75f, 4});
    // A cone stands upright by default, as the tree's does. Turning it by -90 degrees about x lays
    // it along negative z, towards the camera.
    Solid("Nose", ProceduralMeshes::Cone(0.1f, 0.4f), {1, 0.5f, 0.1f, 1}, {3.2f, 1.75f, 3.5f})
        ->SetRotation(EulerDegrees(-90, 0, 0));
    // DemoPicker's default anchor is (0, 0.1, -3), the foot of this post. Move the post and the
    // tether's anchor must move too.
    Solid("Post", ProceduralMeshes::Cylinder(0.15f, 1.2f), {0.4f, 0.3f, 0.25f, 1}, {0, 0.6f, -3}, 0.3f);
    Solid("Fighter", ProceduralMeshes::Shared(PrimitiveType::Capsule), {0.25f, 0.45f, 0.95f, 1}, {-2, 1, 5},
          0.6f);
    Solid("Tree", ProceduralMeshes::Cone(1.0f, 2.5f), {0.2f, 0.55f, 0.35f, 1}, {-4.5f, 1.25f, 7}, 1.0f);
    // A row at x = -5.5, -2.8, -0.1, 2.6 and 5.3, each rock built from a different number, 1 to 5.
    for (int i = 0; i < 5; ++i) {
        const float x = -5.5f + 2.7f * static_cast<float>(i);
        Solid("Rock", ProceduralMeshes::Rock(static_cast<uint32_t>(i + 1), 0.45f), {0.55f, 0.57f, 0.62f, 1},
              {x, 0.25f, 10.5f}, 0.5f);
    }
    // The crystals step left and back, from (4.5, 8.5) to (3.5, 9.7) in x and z, while their tilt
    // about x goes -8, 0, 8 degrees.
    for (int i = 0; i < 3; ++i) {
        Node* c = Solid("Crystal", ProceduralMeshes::Crystal(0.25f, 1.2f), {0.55f, 0.8f, 1.0f, 1},
                        {4.5f - 0.5f * static_cast<float>(i), 0, 8.5f + 0.6f * static_cast<float>(i)}, 0.4f);
        c->SetRotation(EulerDegrees(8.0f * static_cast<float>(i - 1), 20.0f * static_cast<float>(i), 10));
    }
    Node* glass = Solid("Ice", ProceduralMeshes::Box({2, 1, 0.3f}), {0.6f, 0.85f, 1, 0.45f}, {1.5f, 0.5f, 1});
    // Solid gives every shape a lit material. This one's alpha of 0.45 needs the transparent mode
    // to let the field show through.
    glass->GetComponent<MeshRenderer>()->material->SetMode(ShadingMode::Transparent);

    // The radius 0.5 occurs in the mesh, the resting height, the collider and DemoPicker's default
    // ballRadius. Change them together, or the ball sinks, floats or is picked beside its outline.
    demo.ball = Solid("Ball", ProceduralMeshes::Sphere(0.5f), {0.9f, 0.2f, 0.2f, 1}, {0, 0.5f, 0}, 0.6f);
    // On the ball's own node, because DemoPicker starts a drag only when the hit collider's node
    // is the ball itself.
    demo.ball->AddComponent<SphereCollider>(0.5f);
    // A child of the ball, so it follows the drag without code of its own, 0.6 above the ball's
    // top.
    Node* label = CreateNode("Ball label", demo.ball);
    label->SetLocalPosition({0, 1.1f, 0});
    auto* text = label->AddComponent<TextMesh>();
    text->SetText("drag me");
    text->characterSize = 0.45f;
    text->outlineWidth = 2;

    Node* lineNode = CreateNode("Tether");
    // Only the width is set here: DemoPicker writes both end points and the colour every frame.
    demo.line = lineNode->AddComponent<LineRenderer>();
    demo.line->SetWidth(0.12f);

    // The node needs no position: DemoPicker moves it to the pressed ground point before each
    // Play.
    Node* burstNode = CreateNode("Burst");
    demo.burst = burstNode->AddComponent<ParticleSystem>(64);
    demo.burst->burstCount = 24;
    demo.burst->startSpeed = 4;
    demo.burst->spreadAngle = 60;
    demo.burst->startColor = {0.85f, 0.93f, 1, 1};
    demo.burst->duration = 0.1f;

    Node* snow = CreateNode("Snowfall");
    snow->SetPosition({0, 7, 3});
    // Nothing else plays this system, so it starts by itself and loops. 35 flakes a second living
    // 5 seconds make about 175 at once, which stays under the 200 given here.
    auto* flakes = snow->AddComponent<ParticleSystem>(200);
    flakes->loop = true;
    flakes->playOnAwake = true;
    flakes->burstCount = 0;
    flakes->emissionRate = 35;
    flakes->startSpeed = 2.5f;
    flakes->startLifetime = 5;
    flakes->gravity = {0, -0.6f, 0};
    flakes->startSize = flakes->endSize = 0.12f;
    flakes->endColor = {1, 1, 1, 0.6f};

    Node* soundNode = CreateNode("Click sound");
    auto* sound = soundNode->AddComponent<AudioSource>();
    sound->SetClip(SoundEffects::Pop());

    auto* picker = CreateNode("Picker")->AddComponent<DemoPicker>();
    picker->ball = demo.ball;
    picker->line = demo.line;
    picker->burst = demo.burst;
    picker->sound = sound;
}

// Builds the 2D part on one canvas: panel, pages and button. `demo` is the scene inside `state`;
// what callers use goes into the first, what Update animates into the second.
void BuildHud(DemoScene& demo, DemoState& state) {
    Node* canvasNode = CreateNode("Canvas");
    canvasNode->AddComponent<Canvas>();

    RectNode* panel = CreateRectNode("Panel", canvasNode, {0.5f, 1}, {0, -40}, {1000, 340});
    auto* panelImage = panel->GetNode().AddComponent<Image>();
    panelImage->SetShape(ImageShape::RoundedRect, 40);
    panelImage->color = {0.1f, 0.15f, 0.3f, 0.75f};
    // Decoration is kept out of pointer hits here and on the bar, dial and pages below, so it
    // cannot take a press meant for something else.
    panelImage->raycastTarget = false;
    RectNode* title = CreateRectNode("Title", &panel->GetNode(), {0.5f, 1}, {0, -30}, {900, 110});
    Text* titleText = Label(&title->GetNode(), "Snowfight", 96, {1, 1, 1, 1});
    titleText->outlineWidth = 4;
    titleText->outlineColor = {0.1f, 0.2f, 0.5f, 1};
    RectNode* hint = CreateRectNode("Hint", &panel->GetNode(), {0.5f, 1}, {0, -150}, {900, 60});
    Label(&hint->GetNode(), "Drag the red ball. Tap anywhere.", 44, {0.85f, 0.92f, 1, 1});
    RectNode* bar = CreateRectNode("Bar", &panel->GetNode(), {0.5f, 0}, {-90, 30}, {700, 40});
    auto* barBack = bar->GetNode().AddComponent<Image>();
    barBack->color = {0, 0, 0, 0.4f};
    barBack->raycastTarget = false;
    // The same size as the track behind it, so a fill of 1 covers the track exactly.
    RectNode* barFill = CreateRectNode("Fill", &bar->GetNode(), {0.5f, 0.5f}, {0, 0}, {700, 40});
    state.bar = barFill->GetNode().AddComponent<Image>();
    state.bar->color = {1, 0.8f, 0.2f, 1};
    state.bar->fillMethod = FillMethod::Horizontal;
    state.bar->raycastTarget = false;
    RectNode* dial = CreateRectNode("Dial", &panel->GetNode(), {1, 0}, {-40, 20}, {100, 100});
    state.dial = dial->GetNode().AddComponent<Image>();
    state.dial->SetShape(ImageShape::Circle);
    state.dial->color = {0.4f, 1, 0.6f, 1};
    state.dial->fillMethod = FillMethod::Radial;
    state.dial->fillOrigin = FillOrigin::Top;
    state.dial->raycastTarget = false;

    RectNode* pages = CreateRectNode("Pages", canvasNode, {0.5f, 0}, {0, 440}, {900, 260});
    auto* pagesImage = pages->GetNode().AddComponent<Image>();
    pagesImage->color = {1, 1, 1, 0.15f};
    pagesImage->SetShape(ImageShape::RoundedRect, 24);
    demo.scrollView = pages->GetNode().AddComponent<ScrollView>();
    // Three pages of the 900 wide viewport make 2700. Anchor and pivot both sit at the left edge,
    // so offset 0 shows the first page.
    RectNode* content = CreateRectNode("Content", &pages->GetNode(), {0, 0.5f}, {0, 0}, {2700, 260});
    content->pivot = {0, 0.5f};
    demo.scrollView->content = content;
    const Color pageColors[3] = {
        {0.95f, 0.45f, 0.4f, 0.9f}, {0.4f, 0.7f, 0.95f, 0.9f}, {0.55f, 0.85f, 0.45f, 0.9f}};
    // The count 3 is also in the colour array, the content's width and the "of 3" text. Pages
    // start at 20, 920 and 1820; each is 860 wide, which leaves 40 between neighbours.
    for (int i = 0; i < 3; ++i) {
        RectNode* page = CreateRectNode("Page", &content->GetNode(), {0, 0.5f},
                                        {20.0f + 900.0f * static_cast<float>(i), 0}, {860, 240});
        auto* image = page->GetNode().AddComponent<Image>();
        image->SetShape(ImageShape::RoundedRect, 30);
        image->color = pageColors[i];
        image->raycastTarget = false;
        Label(&page->GetNode(), "Page " + std::to_string(i + 1) + " of 3", 64, {1, 1, 1, 1});
    }

    RectNode* button = CreateRectNode("Button", canvasNode, {0.5f, 0}, {0, 180}, {640, 170});
    auto* buttonImage = button->GetNode().AddComponent<Image>();
    // Half of the height of 170, which rounds the ends into full semicircles.
    buttonImage->SetShape(ImageShape::RoundedRect, 85);
    buttonImage->color = {0.2f, 0.65f, 0.3f, 1};
    demo.button = button->GetNode().AddComponent<Button>();
    // The count is saved, so a restart (or a reload of the page) shows the saved store at work.
    demo.clicks = Prefs::GetInt(kDemoClicksKey, 0);
    Log::Info("Demo: " + std::to_string(demo.clicks) + " clicks saved");
    demo.counterText = Label(&button->GetNode(), "Clicks: " + std::to_string(demo.clicks), 72, {1, 1, 1, 1});
    demo.counterText->outlineWidth = 3;
    demo.counterText->outlineColor = {0.05f, 0.3f, 0.1f, 1};
    // The handler runs long after this function has returned, so it keeps a pointer to the scene
    // held by DemoState and nothing from this stack frame.
    DemoScene* scene = &demo;
    demo.button->onClick.Subscribe([scene] {
        ++scene->clicks;
        scene->counterText->SetText("Clicks: " + std::to_string(scene->clicks));
        Prefs::SetInt(kDemoClicksKey, scene->clicks);
        // A click is a safe point, as a level end is in the game.
        Prefs::Checkpoint();
    });
}

}  // namespace

// Systems already in the engine are reused, so a caller can add its own, such as a renderer with a
// real backend, beforehand.
DemoScene& BuildDemo(Engine& engine) {
    if (!engine.GetSystem<PointerInput>()) engine.AddSystem<PointerInput>();
    UiSystem* ui = engine.GetSystem<UiSystem>();
    if (!ui) ui = &engine.AddSystem<UiSystem>();
    if (!engine.GetSystem<PhysicsWorld>()) engine.AddSystem<PhysicsWorld>();
#if defined(__EMSCRIPTEN__)
    if (!engine.GetSystem<AudioSystem>()) engine.AddSystem<AudioSystem>(CreateWebAudioBackend());
#else
    if (!engine.GetSystem<AudioSystem>()) engine.AddSystem<AudioSystem>(OpenSoundOutput());
#endif
    Renderer* renderer = engine.GetSystem<Renderer>();
    // Even a run that shows nothing needs a renderer, since the UI takes its draw sink and text
    // measurer from it just below.
    if (!renderer) renderer = &engine.AddSystem<Renderer>(std::make_unique<NullBackend>());
    ui->SetDrawSink(&renderer->UiSink());
    ui->SetTextMeasurer(&renderer->TextMeasurer());

    // Open until the function returns, so the whole scene is built within one scope.
    Engine::ConstructionScope scope;
    // Made first, since both builders write into the scene it holds.
    auto* state = CreateNode("Demo")->AddComponent<DemoState>();
    BuildField(state->scene);
    BuildHud(state->scene, *state);
    return state->scene;
}

}  // namespace Platform
