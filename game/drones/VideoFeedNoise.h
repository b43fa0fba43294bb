#pragma once
// The strike camera's picture as an analog radio link carries it: noise, torn and lost lines,
// colour loss and brief rolls, growing as the link weakens (RadioLink) and clean close to the
// launch point. Runs after the camera has drawn, beside the pixelation; the set-up's
// interference switch turns it off with the HUD's interference overlay.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "framework/core/MonoNorix.h"
#include "game/core/DroneErrorType.h"
#include "game/core/IDroneSetupService.h"

namespace game {

class StrikeDrone;

class VideoFeedNoise final : public norix::MonoNorix, public engine::IImageEffect {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRenderImage(const engine::RenderTexture& source,
                       engine::RenderTexture* destination) override;

    // How degraded the picture is now, 0 clean .. 1 lost; it follows the link smoothly.
    float Level() const { return _level; }
    // Null until a degraded frame was drawn.
    const engine::Material* GetMaterial() const { return _material.get(); }

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_shader", _shader);
        v("_blockingLayers", _blockingLayers);
    }

private:
    void CheckLineOfSight();

    std::string _shader;  // resources path of the Shader asset
    engine::LayerMask _blockingLayers;
    const engine::Shader* _shaderAsset = nullptr;
    IDroneSetupService* _droneSetup = nullptr;
    StrikeDrone* _drone = nullptr;
    engine::Subscription _signal;
    glm::vec3 _launchPoint{0.0f};
    DroneErrorType _kind = DroneErrorType::None;
    float _strength = 0.0f;
    bool _blocked = false;
    float _sinceSightCheck = 0.0f;
    float _level = 0.0f;
    std::unique_ptr<engine::Material> _material;  // in memory only
};

}  // namespace game
