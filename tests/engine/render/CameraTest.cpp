/*
 * Checks how a camera turns its transform, field of view and viewport rect into matrices, screen
 * points and rays, and how a main camera is picked and a camera is read from JSON. The fixture
 * starts a test engine and fixes the screen size; tests then build cameras through MakeCamera and
 * compare results with values worked out by hand. Later tests lean on earlier ones: the pixel rect
 * shapes the world-to-screen mapping, and the inverse and ray tests use that mapping as their
 * reference. Screen points hold pixels from the bottom-left corner in x and y, and the distance
 * ahead of the camera in z.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

// A headless engine on a 1280 x 720 screen; the screen is process-wide, so it is put back.
class CameraTest : public ::testing::Test {
protected:
    // The member initialisers run before this body, so the previous size is already saved when it
    // is overwritten. Pixel values expected throughout the tests assume 1280 x 720.
    CameraTest() { Screen::SetSize(1280, 720); }
    // A destructor body runs before the members are destroyed, so the size goes back while the
    // test engine still exists.
    ~CameraTest() override { Screen::SetSize(_width, _height); }

    // Tag, position and angles (in degrees) are set before AddComponent, so the object is fully
    // placed by the time the camera joins it.
    Camera& MakeCamera(glm::vec3 position, glm::vec3 euler, std::string tag = "Untagged") {
        GameObject& object = GameObject::Create("Camera");
        object.SetTag(std::move(tag));
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }

    // Members initialise in declaration order. The sizes must stay above _engine so that they are
    // read before the engine starts.
    int _width = Screen::Width();
    int _height = Screen::Height();
    testing::TestEngine _engine;
};

// The tolerance applies to each axis separately, not to the distance between the points. For
// screen points it therefore covers pixels in x and y but world units in z.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraTest, DefaultsAreTheUsualOnes) {
    Camera& camera = MakeCamera({}, {});
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(camera.nearClipPlane, 0.3f);
    EXPECT_FLOAT_EQ(camera.farClipPlane, 1000.0f);
    EXPECT_EQ(camera.rect, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(camera.cullingMask, 0xFFFFFFFFu);
    EXPECT_TRUE(camera.DrawsLayer(0));
    EXPECT_TRUE(camera.DrawsLayer(31));
    // Shifting a 32-bit mask by 32 is undefined in C++, so a layer past 31 needs an explicit
    // answer rather than a bit test.
    EXPECT_FALSE(camera.DrawsLayer(32)) << "there are 32 layers";
    // Bit n of the mask is layer n, so this leaves layer 5 as the only one drawn.
    camera.cullingMask = 1u << 5;
    EXPECT_TRUE(camera.DrawsLayer(5));
    EXPECT_FALSE(camera.DrawsLayer(0));
}

// Clipping moves the edges and shrinks the size to match. Rect {-0.5, 0.5, 1, 1} spans x -640 to
// 640 and y 360 to 1080, which leaves 0 to 640 and 360 to 720, and the aspect comes from that
// clipped size.
TEST_F(CameraTest, PixelRectFollowsTheNormalisedRectClippedToTheScreen) {
    Camera& camera = MakeCamera({}, {});
    struct Case {
        glm::vec4 rect;
        Rect expected;
        float aspect;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {0, 0, 1280, 720}, 1280.0f / 720.0f},
        {{0.125f, 0, 0.75f, 1}, {160, 0, 960, 720}, 4.0f / 3.0f},  // the 4:3 band of 16:9
        {{0.5f, 0.5f, 0.5f, 0.5f}, {640, 360, 640, 360}, 1280.0f / 720.0f},
        {{-0.5f, 0.5f, 1, 1}, {0, 360, 640, 360}, 640.0f / 360.0f},
        {{0.25f, 0, 0, 1}, {320, 0, 0, 720}, 1.0f},  // no width: aspect falls back
    };
    for (const Case& c : cases) {
        camera.rect = c.rect;
        const Rect r = camera.PixelRect();
        const std::string what = "rect " + std::to_string(c.rect.x) + "," +
                                 std::to_string(c.rect.y) + "," + std::to_string(c.rect.z) + "," +
                                 std::to_string(c.rect.w);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << what;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << what;
        EXPECT_FLOAT_EQ(r.width, c.expected.width) << what;
        EXPECT_FLOAT_EQ(r.height, c.expected.height) << what;
        if (r.height > 0.0f && r.width > 0.0f) {
            EXPECT_FLOAT_EQ(camera.Aspect(), c.aspect) << what;
        }
    }
    // The same camera must give 0.75 * 1920 = 1440 here; a pixel rect kept from the old screen
    // would still be 960 wide.
    Screen::SetSize(1920, 1080);
    camera.rect = {0.125f, 0, 0.75f, 1};
    EXPECT_FLOAT_EQ(camera.PixelRect().width, 1440.0f) << "the rect follows the screen size";
}

TEST_F(CameraTest, ViewLooksAlongForwardWithYUp) {
    // Yaw 90: forward is world +x, so a point 5 m along +x is 5 m in front (GL view -z).
    Camera& camera = MakeCamera({1, 2, 3}, {0, 90, 0});
    const glm::vec4 ahead = camera.ViewMatrix() * glm::vec4(6, 2, 3, 1);
    ExpectNear(glm::vec3(ahead), {0, 0, -5}, 1e-5f, "ahead");
    const glm::vec4 above = camera.ViewMatrix() * glm::vec4(1, 3, 3, 1);
    ExpectNear(glm::vec3(above), {0, 1, 0}, 1e-5f, "above");
    // Scale on the camera's object does not stretch the view.
    camera.GetTransform().SetLocalScale({4, 4, 4});
    // The view must come from position and rotation alone. Inverting a world matrix that includes
    // the scale of 4 would put this point at -1.25 instead of -5.
    const glm::vec4 scaled = camera.ViewMatrix() * glm::vec4(6, 2, 3, 1);
    ExpectNear(glm::vec3(scaled), {0, 0, -5}, 1e-5f, "scale ignored");
}

TEST_F(CameraTest, ProjectionMapsNearAndFarToTheDepthRange) {
    Camera& camera = MakeCamera({}, {});
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 200.0f;
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    // An unrotated camera at the origin looks along world +z, so z is the distance itself. The
    // divide by w turns clip space into the -1 to 1 depth range.
    const auto depth = [&](float distance) {
        const glm::vec4 clip = viewProjection * glm::vec4(0, 0, distance, 1);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(depth(0.5f), -1.0f, 1e-4f) << "near plane";
    EXPECT_NEAR(depth(200.0f), 1.0f, 1e-4f) << "far plane";
    // Depth is not linear in distance: with these planes 10 gives about 0.905 and 20 about 0.955.
    // Only the order is checked, since that is what depth testing relies on.
    EXPECT_LT(depth(10.0f), depth(20.0f)) << "farther is deeper";
}

TEST_F(CameraTest, WorldToScreenPutsTheFrustumEdgesOnTheViewportEdges) {
    Camera& camera = MakeCamera({}, {});
    camera.fieldOfView = 90.0f;  // tan(45) = 1: the top edge at distance d is d up
    const float aspect = 1280.0f / 720.0f;
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {640, 360, 10}, 1e-3f, "centre");
    ExpectNear(camera.WorldToScreenPoint({0, 10, 10}), {640, 720, 10}, 1e-2f, "top edge");
    // The field of view is the vertical angle, so the horizontal reach is scaled by the aspect: at
    // distance 10 the right edge is 10 * 16 / 9, about 17.8, to the side.
    ExpectNear(camera.WorldToScreenPoint({10 * aspect, 0, 10}), {1280, 360, 10}, 1e-2f,
               "right edge");
    camera.rect = {0.5f, 0, 0.5f, 1};  // right half: 640 wide, aspect 8:9
    // The viewport starts at x = 640 and is 640 wide, so its centre is 640 + 320 = 960. Results
    // are in whole-screen pixels, not relative to the viewport.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {960, 360, 10}, 1e-3f,
               "centre of the right half");
    // The sign of z is the only sign that a point is behind; callers must test it before using x
    // and y.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    struct Case {
        glm::vec3 position;
        glm::vec3 euler;
        glm::vec4 rect;
        float fov;
    };
    const Case cameras[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, 60},
        {{10, 5, -20}, {20, 45, 0}, {0, 0, 1, 1}, 75},
        {{-3, 100, 7}, {80, 200, 15}, {0.125f, 0, 0.75f, 1}, 40},
        {{0, 2, 0}, {-10, 300, 0}, {0.5f, 0.5f, 0.5f, 0.5f}, 100},
    };
    // These points are shared by all the cameras, so some lie outside a smaller viewport and the
    // mapping must not clamp. For the top-right quarter, pixel (0, 0) is one whole viewport to the
    // left and below, at -3 in normalised device coordinates.
    const glm::vec3 screenPoints[] = {
        {640, 360, 1}, {0, 0, 50}, {1280, 720, 0.5f}, {100, 600, 250}};
    for (const Case& c : cameras) {
        Camera& camera = MakeCamera(c.position, c.euler);
        camera.rect = c.rect;
        camera.fieldOfView = c.fov;
        for (const glm::vec3& screen : screenPoints) {
            const glm::vec3 world = camera.ScreenToWorldPoint(screen);
            const glm::vec3 back = camera.WorldToScreenPoint(world);
            // Float error grows with distance, so the allowance is 0.02 up to z = 50 and then
            // rises in proportion, reaching 0.1 at z = 250.
            ExpectNear(back, screen, 2e-2f * std::max(1.0f, screen.z / 50.0f),
                       "fov " + std::to_string(c.fov));
            // z is the distance in front of the camera, along its forward.
            const Transform& t = camera.GetTransform();
            // The dot product measures along forward only. The straight-line distance to a point
            // off the centre would be longer than z.
            EXPECT_NEAR(glm::dot(world - t.GetPosition(), t.Forward()), screen.z, 1e-3f * screen.z);
        }
    }
}

TEST_F(CameraTest, RayThroughAPixelStartsOnTheNearPlaneAndHitsWhatIsDrawnThere) {
    Camera& camera = MakeCamera({0, 10, 0}, {90, 0, 0});  // looking straight down
    const Ray centre = camera.ScreenPointToRay({640, 360});
    ExpectNear(centre.direction, {0, -1, 0}, 1e-5f, "the centre ray is forward");
    // With the near plane at its default of 0.3, the ray starts at height 9.7 rather than at the
    // camera itself.
    ExpectNear(centre.origin, {0, 10 - camera.nearClipPlane, 0}, 1e-5f, "from the near plane");
    const glm::vec3 target(3, 0, -2);
    const glm::vec3 pixel = camera.WorldToScreenPoint(target);
    const Ray ray = camera.ScreenPointToRay({pixel.x, pixel.y});
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Solves for where the ray crosses the target's height. The camera looks down, so direction.y
    // is negative and the distance comes out positive; it is a true length because the direction
    // is a unit vector.
    const float distance = (ray.origin.y - target.y) / -ray.direction.y;
    ExpectNear(ray.GetPoint(distance), target, 1e-3f, "the ray meets the ground where it shows");
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::Main(), nullptr) << "no camera yet";
    Camera& first = MakeCamera({}, {});
    Camera& second = MakeCamera({}, {});
    EXPECT_EQ(Camera::Main(), &first);
    // Created last, yet it must win: the tag outranks creation order, which only decides between
    // untagged cameras.
    Camera& tagged = MakeCamera({}, {}, "MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first) << "a disabled camera is not the main one";
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second) << "nor one on an inactive object";
    // Only the second camera is left: the tagged one is disabled and the first sits on an inactive
    // object.
    EXPECT_EQ(Camera::AllEnabled().size(), 1u);
}

TEST_F(CameraTest, IsReadFromSceneJsonByItsTypeName) {
    const TypeInfo* info = TypeRegistry::Find("Camera");
    // ASSERT rather than EXPECT, because info is dereferenced below and a missing registration
    // must end the test here.
    ASSERT_NE(info, nullptr);
    Camera& camera = MakeCamera({}, {});
    JsonReadContext context;
    // The reader works on an existing camera and takes the enum by name.
    info->read(camera, nlohmann::json::parse(R"({"fieldOfView": 75, "nearClipPlane": 0.1,
                   "rect": [0.125, 0, 0.75, 1], "backgroundColor": [0.1, 0.2, 0.3, 1],
                   "depth": -1, "cullingMask": 5, "clearFlags": "Depth"})"),
               context);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 75.0f);
    EXPECT_FLOAT_EQ(camera.nearClipPlane, 0.1f);
    EXPECT_EQ(camera.rect, glm::vec4(0.125f, 0, 0.75f, 1));
    EXPECT_FLOAT_EQ(camera.backgroundColor.y, 0.2f);
    EXPECT_FLOAT_EQ(camera.depth, -1.0f);
    EXPECT_EQ(camera.cullingMask, 5u);
    EXPECT_EQ(camera.clearFlags, CameraClearFlags::Depth);
    nlohmann::json written;
    JsonWriteContext writeContext;
    info->write(camera, written, writeContext);
    // The copy starts with default values, so the checks below pass only if the writer stored
    // these fields and the reader took them back.
    Camera& copy = MakeCamera({}, {});
    info->read(copy, written, context);
    EXPECT_EQ(copy.clearFlags, CameraClearFlags::Depth) << "written fields read back";
    EXPECT_EQ(copy.rect, camera.rect);
    EXPECT_EQ(copy.cullingMask, 5u);
}

}  // namespace
}  // namespace engine
