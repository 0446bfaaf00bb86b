// Camera: rays through known pixels, the world-to-screen round trip, and which camera is the main one.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/engine/node.h"
#include "platform/render/null/null_backend.h"
#include "platform/render/renderer.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

using CameraTest = Testing::EngineFixture;

// Checks a camera's projection in both directions and the choice of the main camera. One helper
// builds a camera at a given place, view and pixel size; the tests then send pixels to rays, or
// world points to the screen and back, and compare vectors component by component within a
// tolerance. Others cover the aspect ratio, the screen size taken from the renderer, and how tags
// and enabled states decide which camera is returned.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The defaults give a square view of 90 degrees, where the half extent at distance 1 is tan(45) =
// 1, so expected directions are easy to work out. The up vector must not be parallel to the view,
// which is why the cameras looking straight down pass Forward. The node owns the returned camera.
Camera* MakeCamera(Vector3 position, Vector3 target, Vector3 up = Vectors::Up, float fov = 90,
                   Vector2 pixels = {1000, 1000}) {
    Node* node = CreateNode("Camera");
    node->SetPosition(position);
    node->LookAt(target, up);
    auto* camera = node->AddComponent<Camera>();
    camera->fieldOfView = fov;
    camera->SetPixelSize(pixels);
    return camera;
}

TEST_F(CameraTest, RaysThroughKnownPixelsLeaveAlongTheExpectedDirections) {
    struct Case {
        const char* name;
        Vector3 position, target, up;
        // Pixels count from the bottom-left corner. With 1000 x 1000 pixels, (1000, 500) is one
        // half width right of the centre and none above it, which gives the direction (1, 0, 1)
        // before normalizing.
        Vector2 pixel;
        Vector3 direction;
    };
    // A 90° square view: the screen's edges are at 45° from the axis.
    const Case cases[] = {
        {"centre", {0, 0, 0}, {0, 0, 1}, Vectors::Up, {500, 500}, {0, 0, 1}},
        {"right edge is +x",
         {0, 0, 0},
         {0, 0, 1},
         Vectors::Up,
         {1000, 500},
         glm::normalize(Vector3(1, 0, 1))},
        {"top edge is +y", {0, 0, 0}, {0, 0, 1}, Vectors::Up, {500, 1000}, glm::normalize(Vector3(0, 1, 1))},
        {"bottom-left corner", {0, 0, 0}, {0, 0, 1}, Vectors::Up, {0, 0}, glm::normalize(Vector3(-1, -1, 1))},
        {"looking down, centre", {0, 10, 0}, {0, 0, 0}, Vectors::Forward, {500, 500}, {0, -1, 0}},
        {"looking down, top edge is +z",
         {0, 10, 0},
         {0, 0, 0},
         Vectors::Forward,
         {500, 1000},
         glm::normalize(Vector3(0, -1, 1))},
        {"moved camera, centre", {3, 2, -5}, {3, 2, 5}, Vectors::Up, {500, 500}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* camera = MakeCamera(c.position, c.target, c.up);
        const Ray ray = camera->ScreenPointToRay(c.pixel);
        ExpectNear(ray.direction, c.direction);
        // The ray starts on the near plane, in front of the eye.
        EXPECT_NEAR(glm::dot(ray.origin - c.position, camera->GetNode().Forward()), camera->nearClipPlane,
                    1e-4f);
        DestroyImmediate(&camera->GetNode());
    }
}

TEST_F(CameraTest, WorldPointsGoToTheScreenAndBack) {
    Camera* camera = MakeCamera({0, 9.5f, -12}, {0, 0, 2}, Vectors::Up, 55, {540, 1080});
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
    const Vector3 points[] = {{0, 0, 2}, {3, 0, 5}, {-4, 1, 8}, {2, 3, -2}, {0.5f, 0.25f, 12}};
    for (const Vector3& p : points) {
        const Vector3 screen = camera->WorldToScreenPoint(p);
        // The z of a screen point is the distance along the view axis, not the straight distance
        // to the eye. ScreenToWorldPoint needs it to undo the projection.
        EXPECT_NEAR(screen.z, glm::dot(p - camera->GetNode().Position(), camera->GetNode().Forward()), 1e-3f);
        ExpectNear(camera->ScreenToWorldPoint(screen), p, 2e-3f);
        // The ray through that pixel passes through the point.
        const Ray ray = camera->ScreenPointToRay(Vector2(screen));
        const Vector3 offset = p - ray.origin;
        // Taking away the part of the offset that runs along the ray leaves the perpendicular
        // distance from the point to the ray. This relies on the direction having length 1.
        EXPECT_NEAR(glm::length(offset - ray.direction * glm::dot(offset, ray.direction)), 0.0f, 2e-3f);
    }
    // The point looked at is the centre of the screen.
    const Vector3 centre = camera->WorldToScreenPoint({0, 0, 2});
    // Half of the 540 x 1080 pixels: 270 across and 540 up.
    EXPECT_NEAR(centre.x, 270, 1e-2f);
    EXPECT_NEAR(centre.y, 540, 1e-2f);
    // A point behind the camera has a negative depth.
    EXPECT_LT(camera->WorldToScreenPoint({0, 9.5f, -20}).z, 0);
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1}, Vectors::Up, 60, {1080, 1920});
    EXPECT_FLOAT_EQ(camera->Aspect(), 1080.0f / 1920.0f);
    camera->SetAspect(2);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2);
    camera->ResetAspect();
    // Resized after the reset, so the 2 below comes from 800 / 400 and not from the value set
    // before; the old size would give 0.5625.
    camera->SetPixelSize({800, 400});
    EXPECT_FLOAT_EQ(camera->Aspect(), 2);
}

TEST_F(CameraTest, ACameraKnowsTheScreenFromItsCreation) {
    auto& renderer = engine().AddSystem<Renderer>(std::make_unique<NullBackend>());
    for (const Vector2 screen : {Vector2(540, 1080), Vector2(768, 1024)}) {
        // The size is set before the camera is created. MakeCamera is not used here, because it
        // would set the pixel size itself and hide where the value comes from.
        renderer.SetScreenSize(int(screen.x), int(screen.y));
        // Asked at once, as a component that classifies the screen in its creation handler does.
        auto* camera = CreateNode("Camera")->AddComponent<Camera>();
        EXPECT_EQ(camera->PixelSize(), screen);
        EXPECT_FLOAT_EQ(camera->Aspect(), screen.x / screen.y);
    }
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedOneThenTheFirstEnabled) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 1});
    Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Camera::Main(), first);
    tagged->GetNode().SetTag("MainCamera");
    // The tag wins although this camera was created second.
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->SetEnabled(false);
    // A disabled camera is passed over in spite of its tag, and the choice falls back to the first
    // enabled one.
    EXPECT_EQ(Camera::Main(), first);
    first->GetNode().SetActive(false);
    // An inactive node rules out its camera just as disabling does, so none is left.
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
