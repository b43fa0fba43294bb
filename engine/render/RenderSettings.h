#pragma once
// A scene's light and air: the ambient light that reaches every lit surface (from the sky
// above, from the ground below), the sun's shadows, the exposure the lit image is tone mapped
// with, distance fog (linear from start to end distance, measured from the camera) and the sky
// drawn behind everything, whose horizon haze is the fog colour. Light values are linear; the
// fog, sky and cloud colours are the colours seen on screen. The last enabled one wins; without
// any the defaults below apply. The sun is the scene's Light. The quality preset in force
// (RenderQuality) overrides the shadow map's resolution and distance and sets the fields below
// it, whatever the scene says.

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

struct RenderQuality;

class RenderSettings final : public Behaviour {
public:
    glm::vec4 ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
    bool fog = false;
    glm::vec4 fogColor{0.6f, 0.65f, 0.7f, 1.0f};
    float fogStartDistance = 50.0f;
    float fogEndDistance = 300.0f;
    glm::vec4 groundAmbientLight{0.20f, 0.19f, 0.17f, 1.0f};
    float exposure = 1.0f;
    bool shadows = true;
    float shadowDistance = 150.0f;  // metres of a 60 degree view in the sun's shadows
    int shadowResolution = 2048;    // texels along the shadow map's side
    bool shadowFiltered = true;     // soft edges (a filtered lookup), else one test per pixel
    bool sky = false;
    glm::vec4 skyColor{0.28f, 0.48f, 0.78f, 1.0f};  // straight up
    float cloudCover = 0.35f;                       // 0 clear .. 1 overcast
    glm::vec4 cloudColor{0.96f, 0.96f, 0.98f, 1.0f};
    // Set by the quality preset (RenderQuality), not by the scene.
    bool terrainShadows = true;      // the ground receives the sun's shadows
    float terrainLodScale = 1.0f;    // times each terrain's level-of-detail distance
    float particleScale = 1.0f;      // times the particles an emitter sends
    float vegetationDensity = 1.0f;  // 0..1 of the vegetation a scene places

    // The active settings, or defaults when no scene provides them.
    static const RenderSettings& Current();
    // Writes the quality preset's fields into the defaults and every enabled settings.
    static void ApplyQuality(const RenderQuality& quality);
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("ambientLight", ambientLight);
        v("fog", fog);
        v("fogColor", fogColor);
        v("fogStartDistance", fogStartDistance);
        v("fogEndDistance", fogEndDistance);
        v("groundAmbientLight", groundAmbientLight);
        v("exposure", exposure);
        v("shadows", shadows);
        v("shadowDistance", shadowDistance);
        v("shadowResolution", shadowResolution);
        v("shadowFiltered", shadowFiltered);
        v("sky", sky);
        v("skyColor", skyColor);
        v("cloudCover", cloudCover);
        v("cloudColor", cloudColor);
        v("vegetationDensity", vegetationDensity);
    }

private:
    static RenderSettings& Defaults();
};

}  // namespace engine
