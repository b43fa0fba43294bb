/*
 * Builds a frustum from a known projection matrix and checks sphere tests against it, including
 * spheres whose centre is outside but whose edge reaches in.
 */
#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

TEST(Frustum, KeepsWhatTouchesTheViewAndDropsWhatCannotBeSeen) {
    // GL convention: the camera at the origin looks down -z, 90 degrees, square, 1..100.
    const Frustum frustum(glm::perspectiveRH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
    struct Case {
        const char* what;
        glm::vec3 centre;
        float radius;
        bool visible;
    };
    // At 90 degrees and square, the half-width equals the depth. The centre at x -10.5, depth 10
    // is 0.5 / sqrt(2) = 0.35 outside the left plane, less than its radius 1.
    const Case cases[] = {
        {"straight ahead", {0, 0, -10}, 1, true},
        {"behind the camera", {0, 0, 10}, 1, false},
        {"behind, but large enough to reach the near plane", {0, 0, 1}, 3, true},
        {"far to the left", {-30, 0, -10}, 1, false},
        {"just over the left edge, touching it", {-10.5f, 0, -10}, 1, true},
        {"beyond the far plane", {0, 0, -150}, 10, false},
        {"straddling the far plane", {0, 0, -105}, 10, true},
        {"above the top edge", {0, 20, -10}, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.IntersectsSphere(c.centre, c.radius), c.visible) << c.what;
    }
}

}  // namespace
}  // namespace engine
