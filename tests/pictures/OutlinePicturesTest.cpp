// The strike view held beside an outlined truck in DevPolygon, 100 m off and 2 m off, at 16:9
// and on a portrait phone: the outline is a thin band of the same few pixels at both distances,
// never a filled area however near the camera is.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/scene/Mesh.h"
#include "game/drones/StrikeDroneSpawnPoint.h"
#include "tests/pictures/support/PictureGame.h"
#include "tests/pictures/support/StrikeFlight.h"
#include "tests/pictures/support/Targets.h"

namespace game::pictures {
namespace {

const Rgb kOutline{255, 46, 26};  // the enemies' outline colour

// Besides lying near the outline colour, red must lead green by more than 120; the exact colour
// leads by 255 - 46 = 209.
bool OutlineColoured(const Rgb& c) {
    return Near(c, kOutline, 40) && c.r > c.g + 120;
}

// The same view with the outline and without it.
struct Pair {
    // Both pictures must come from the same pose, because Measure compares them pixel by pixel.
    Picture on;
    Picture off;
};

// When Shoot gives up early the pictures stay empty, and the test stops at its Empty checks before
// measuring.
struct OutlineShots {
    Pair far;
    Pair near;
};

// The outlined parts' bounds in the truck's own axes.
void LocalBounds(const engine::Outline& outline, glm::vec3& low, glm::vec3& high) {
    std::vector<engine::MeshRenderer*> parts;
    outline.CollectParts(parts);
    const engine::Transform& root = outline.GetTransform();
    // Starting inside out lets the first corner set both limits. With no parts they stay that way,
    // and the middle taken from them means nothing.
    low = glm::vec3(1e9f);
    high = glm::vec3(-1e9f);
    for (engine::MeshRenderer* part : parts) {
        const engine::Mesh& mesh = *part->Filter()->GetMesh();
        const glm::mat4& world = part->GetGameObject().GetTransform().LocalToWorldMatrix();
        // Each bit of the number picks the high or low side of one axis: 5 is binary 101, so high
        // x, low y, high z. All eight corners are needed because a part may be turned against the
        // truck, and then its two extreme corners alone do not bound it.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local((corner & 1) != 0 ? mesh.BoundsMax().x : mesh.BoundsMin().x,
                                  (corner & 2) != 0 ? mesh.BoundsMax().y : mesh.BoundsMin().y,
                                  (corner & 4) != 0 ? mesh.BoundsMax().z : mesh.BoundsMin().z);
            const glm::vec3 p = root.InverseTransformPoint(glm::vec3(world * glm::vec4(local, 1)));
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
}

// Goes through the whole subtree, and the cast catches every class derived from Collider. Nothing
// switches them on again, so the drone touches nothing for the rest of that game.
void SwitchOffColliders(engine::Transform& transform) {
    for (const auto& component : transform.GetGameObject().Components()) {
        if (auto* collider = dynamic_cast<engine::Collider*>(component.get())) {
            collider->SetEnabled(false);
        }
    }
    for (engine::Transform* child : transform.Children()) {
        SwitchOffColliders(*child);
    }
}

// The drone's camera `gap` metres off the truck's top rear right corner, up and out at once, and
// looking at the truck's middle, held there (the drone frozen and touching nothing) for `frames`
// frames.
bool HoldCameraBeside(e2e::PlayedGame& game, EnemyBase& truck, float gap, int frames) {
    const IDrone* drone = game.Get<IDroneSpawnerService>()->GetStrikeDrone();
    const auto* outline = truck.GetComponent<engine::Outline>();
    if (drone == nullptr || outline == nullptr) {
        return false;
    }
    engine::Transform& body = drone->GetTransform();
    auto* rigidbody = body.GetGameObject().GetComponent<engine::Rigidbody>();
    const auto* camera = body.GetGameObject().GetComponentInChildren<engine::Camera>();
    if (rigidbody == nullptr || camera == nullptr) {
        return false;
    }
    // Kinematic, the drone is not pushed by forces or gravity between the poses set below.
    rigidbody->SetIsKinematic(true);
    SwitchOffColliders(body);
    // The camera's pose in the drone's axes, taken once, so it must not shift within the drone
    // during the hold.
    const glm::mat4 cameraInBody =
        body.WorldToLocalMatrix() * camera->GetTransform().LocalToWorldMatrix();
    glm::vec3 low;
    glm::vec3 high;
    LocalBounds(*outline, low, high);
    const glm::vec3 middle = (low + high) * 0.5f;
    for (int frame = 0; frame < frames; ++frame) {
        const engine::Transform& at = truck.GetTransform();
        const glm::vec3 centre = at.TransformPoint(middle);
        // The truck faces +z, so high x, high y, low z is its right top rear corner. The direction
        // normalizes to about (0.63, 0.44, -0.63), so a gap of 100 puts the eye some 63 m right,
        // 44 m up and 63 m back from that corner.
        const glm::vec3 eye = at.TransformPoint(glm::vec3(high.x, high.y, low.z) +
                                                glm::normalize(glm::vec3(1.0f, 0.7f, -1.0f)) * gap);
        const glm::quat look = glm::quatLookAtLH(glm::normalize(centre - eye), glm::vec3(0, 1, 0));
        glm::mat4 cameraWorld = glm::mat4_cast(look);
        // The cast leaves the translation at zero; the fourth column holds the position.
        cameraWorld[3] = glm::vec4(eye, 1.0f);
        // Only the drone is moved, with the camera riding on it. As cameraWorld = bodyWorld *
        // cameraInBody, multiplying by the inverse gives the drone's pose that puts the camera at
        // the eye.
        const glm::mat4 bodyWorld = cameraWorld * glm::inverse(cameraInBody);
        const glm::vec3 position(bodyWorld[3]);
        const glm::quat rotation = glm::normalize(glm::quat_cast(glm::mat3(bodyWorld)));
        // The rigidbody and the transform get the same pose before the frame runs, so neither
        // brings back an older one.
        rigidbody->SetPosition(position);
        rigidbody->SetRotation(rotation);
        body.SetPositionAndRotation(position, rotation);
        game.Frames(1);
    }
    // False if the drone ended or was replaced during the hold. Only the pointers are compared, so
    // a drone that is gone is not touched.
    return game.Get<IDroneSpawnerService>()->GetStrikeDrone() == drone;
}

OutlineShots Shoot(int width, int height) {
    OutlineShots shots;
    PictureGame pictures("English", width, height);
    e2e::PlayedGame& game = pictures.Game();
    if (!game.Boot() || !game.EnterMission("DevPolygon", "Easy")) {
        ADD_FAILURE() << "no mission";
        return shots;
    }
    game.Get<IDroneSetupService>()->SetVisualSettings(SetupBool::Off, SetupBool::Off,
                                                      SetupBool::Off);
    const auto points = game.Live<StrikeDroneSpawnPoint>();
    EnemyBase* truck =
        points.empty() ? nullptr
                       : NearestEnemy(game, "Truck", points.front()->GetTransform().GetPosition());
    if (truck == nullptr) {
        ADD_FAILURE() << "no truck in DevPolygon";
        return shots;
    }
    // The truck halts, so both pictures see it from exactly where they mean to.
    truck->GetComponent<engine::NavMeshAgent>()->SetSpeed(0.0f);
    // The condition is true at once, so the flight ends as soon as the drone is in the air and
    // HoldCameraBeside takes over.
    if (!LaunchAndFlyUntil(
            game, [truck] { return truck->GetTransform().GetPosition(); },
            [](const IDrone&) { return true; })) {
        ADD_FAILURE() << "no strike drone in the air";
        return shots;
    }
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    auto* outline = truck->GetComponent<engine::Outline>();
    // The outline must be on when this starts and is switched on again at the end, so the next
    // distance starts the same way. The hold comes first, as the outline's range check has to see
    // the drone at its new distance.
    const auto photograph = [&](float gap, int frames, const std::string& name) {
        Pair pair;
        EXPECT_TRUE(HoldCameraBeside(game, *truck, gap, frames));
        EXPECT_TRUE(outline->IsEnabled()) << "within the Easy range";
        pair.on = pictures.Photograph(name + size);
        // One frame later, the same view without it (the range check is not due again yet).
        outline->SetEnabled(false);
        HoldCameraBeside(game, *truck, gap, 1);
        // Had a range check switched the outline on again in that frame, both pictures would show
        // it and Measure would cancel it out.
        EXPECT_FALSE(outline->IsEnabled());
        pair.off = pictures.Photograph(name + "without-" + size);
        outline->SetEnabled(true);
        return pair;
    };
    // A second is two of the outline's range checks.
    shots.far = photograph(100.0f, 30, "outline-100m-");
    shots.near = photograph(2.0f, 10, "outline-2m-");
    return shots;
}

// Both stay zero when no outline pixel is found.
struct Band {
    int pixels = 0;
    float thickness = 0.0f;  // median over its pixels of the shorter straight run through each
};

// The outline's pixels: outline-coloured, and not so without it (red HUD texts are neither).
Band Measure(const Pair& pair) {
    // The size comes from the first picture alone, so the second must be at least as large.
    const int w = pair.on.Width();
    const int h = pair.on.Height();
    std::vector<char> on(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            on[static_cast<std::size_t>(y) * w + x] =
                OutlineColoured(pair.on.At(x, y)) && !OutlineColoured(pair.off.At(x, y)) ? 1 : 0;
        }
    }
    const auto at = [&](int x, int y) { return on[static_cast<std::size_t>(y) * w + x] != 0; };
    // First pass: each outline pixel gets the length of the horizontal run it lies in. The second
    // pass walks the columns and keeps the shorter of the two runs. An edge 200 wide and 3 high
    // gives 3, while a filled area of 300 by 200 gives 200.
    std::vector<int> across(on.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w;) {
            int end = x;
            while (end < w && at(end, y)) {
                ++end;
            }
            for (int i = x; i < end; ++i) {
                across[static_cast<std::size_t>(y) * w + i] = end - x;
            }
            // An empty run still moves on by one pixel, or the loop would never end.
            x = end == x ? x + 1 : end;
        }
    }
    std::vector<int> thickness;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h;) {
            int end = y;
            while (end < h && at(x, end)) {
                ++end;
            }
            for (int i = y; i < end; ++i) {
                // One entry per outline pixel, so the list's size is also the pixel count.
                thickness.push_back(std::min(end - y, across[static_cast<std::size_t>(i) * w + x]));
            }
            y = end == y ? y + 1 : end;
        }
    }
    Band band;
    band.pixels = static_cast<int>(thickness.size());
    if (!thickness.empty()) {
        // Puts the middle value in place without a full sort. For an even count it is the upper of
        // the two: 2, 3, 4, 5 gives 4. The longer runs at corners hardly move a median, as they
        // would a mean.
        std::nth_element(thickness.begin(), thickness.begin() + thickness.size() / 2,
                         thickness.end());
        band.thickness = static_cast<float>(thickness[thickness.size() / 2]);
    }
    return band;
}

TEST(OutlinePictures, StaysAThinBandOfTheSamePixelsNearAndFar) {
    struct Case {
        int width;
        int height;
    };
    for (const Case c : {Case{kWidth, kHeight}, Case{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const OutlineShots shots = Shoot(c.width, c.height);
        for (const Picture* picture :
             {&shots.far.on, &shots.far.off, &shots.near.on, &shots.near.off}) {
            ASSERT_FALSE(picture->Empty());
            ASSERT_EQ(picture->Height(), c.height);
        }
        const Band far = Measure(shots.far);
        const Band near = Measure(shots.near);
        const int screen = c.width * c.height;
        // The prefabs' three pixels of a 1080-line view.
        const float expected = 3.0f * static_cast<float>(c.height) / 1080.0f;

        EXPECT_GT(far.pixels, 40) << "the truck outlined from 100 m";
        EXPECT_GT(near.pixels, c.height / 2) << "the truck outlined from 2 m";
        // On the phone the screen has 1080 * 2340 = 2527200 pixels, so the outline may cover fewer
        // than 101088 of them, and by the check above must cover more than 1170.
        EXPECT_LT(near.pixels, screen / 25)
            << "from 2 m the outline is a line around the truck, not an area over the view";
        // At a height of 2340 the expected thickness is 6.5, so medians from 5 to 8 pass.
        EXPECT_NEAR(far.thickness, expected, 1.5f);
        EXPECT_NEAR(near.thickness, expected, 1.5f);
        // Medians are whole pixels, so the two distances may differ by one pixel at most, whatever
        // the tolerance above lets through.
        EXPECT_LE(std::abs(near.thickness - far.thickness), 1.0f)
            << "as thick in pixels at 2 m as at 100 m";
    }
}

}  // namespace
}  // namespace game::pictures
