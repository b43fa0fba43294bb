#include "engine/render/SunShadowFit.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

constexpr int kResolution = 2048;

// The sun 40 degrees up, shining towards +x and a little +z.
glm::quat Sun() {
    return glm::quatLookAtLH(glm::normalize(glm::vec3(0.7f, -0.64f, 0.3f)), glm::vec3(0, 1, 0));
}

// Where a world point lands in the map, in texels.
glm::vec3 InTexels(const SunShadowFit& fit, glm::vec3 world) {
    const glm::vec4 clip = fit.viewProjection * glm::vec4(world, 1.0f);
    return {(clip.x * 0.5f + 0.5f) * kResolution, (clip.y * 0.5f + 0.5f) * kResolution, clip.z};
}

SunShadowView View(glm::vec3 eye, glm::vec3 forward) {
    SunShadowView view;
    view.eye = eye;
    view.forward = glm::normalize(forward);
    view.fieldOfView = 60.0f;
    view.aspect = 16.0f / 9.0f;
    view.nearPlane = 0.3f;
    view.distance = 150.0f;
    return view;
}

TEST(SunShadowFit, TheMapMovesInWholeTexelsAndKeepsItsSizeAsTheCameraFlies) {
    const SunShadowView start = View({10, 40, -20}, {0.2f, -0.6f, 1.0f});
    const SunShadowFit first = FitSunShadow(start, Sun(), kResolution);
    const glm::vec3 landmark(37.3f, 0.0f, 12.9f);
    const glm::vec3 before = InTexels(first, landmark);
    struct Move {
        const char* what;
        glm::vec3 eye;
        glm::vec3 forward;
    };
    const Move moves[] = {
        {"a few centimetres sideways", {10.03f, 40, -20}, {0.2f, -0.6f, 1.0f}},
        {"a little closer", {10, 40, -19.61f}, {0.2f, -0.6f, 1.0f}},
        {"turned round", {10, 40, -20}, {-0.9f, -0.3f, 0.1f}},
        {"up and along", {57.7f, 63.1f, 14.2f}, {0.0f, -1.0f, 0.01f}},
    };
    for (const Move& move : moves) {
        const SunShadowFit fit = FitSunShadow(View(move.eye, move.forward), Sun(), kResolution);
        EXPECT_FLOAT_EQ(fit.texel, first.texel) << move.what << ": the texel size holds";
        const glm::vec3 after = InTexels(fit, landmark);
        // A shift by whole texels leaves every edge where it was on the ground.
        const glm::vec2 shift = glm::vec2(after) - glm::vec2(before);
        EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << move.what;
        EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f) << move.what;
    }
}

TEST(SunShadowFit, HoldsTheWholeViewUpToTheShadowDistanceAndCastersTowardsTheSun) {
    const SunShadowView view = View({0, 30, 0}, {0.3f, -0.5f, 1.0f});
    const SunShadowFit fit = FitSunShadow(view, Sun(), kResolution);
    // The view's corners at the near plane and at the shadow distance.
    const glm::vec3 forward = view.forward;
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    const glm::vec3 up = glm::cross(forward, right);
    const float halfTan = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    for (const float d : {view.nearPlane, view.distance}) {
        for (const float sx : {-1.0f, 1.0f}) {
            for (const float sy : {-1.0f, 1.0f}) {
                const glm::vec3 corner = view.eye + forward * d +
                                         right * (sx * d * halfTan * view.aspect) +
                                         up * (sy * d * halfTan);
                const glm::vec3 t = InTexels(fit, corner);
                EXPECT_TRUE(t.x >= 0 && t.x <= kResolution && t.y >= 0 && t.y <= kResolution &&
                            t.z >= -1 && t.z <= 1)
                    << "the corner " << d << " m off is in the map";
            }
        }
    }
    // A caster 100 m up-sun of the view's middle still writes into the map.
    const glm::vec3 middle = view.eye + forward * 75.0f;
    const glm::vec3 towardSun = -(Sun() * glm::vec3(0, 0, 1));
    EXPECT_GE(InTexels(fit, middle + towardSun * 100.0f).z, -1.0f);
    // The texel is what the resolution makes of the fitted square.
    EXPECT_GT(fit.texel, 0.0f);
    EXPECT_LT(fit.texel, 0.2f) << "150 m of view keeps texels under 20 cm at 2048";
}

}  // namespace
}  // namespace engine
