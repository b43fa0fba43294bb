#include "game/drones/VideoFeedNoise.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "framework/core/ResourcesExtensions.h"
#include "game/core/SetupBool.h"
#include "game/drones/RadioLink.h"
#include "game/drones/StrikeDrone.h"

namespace game {

namespace {
constexpr float kSightInterval = 0.25f;  // seconds between line-of-sight checks
constexpr float kRise = 1.5f;            // level per second towards a worse link
constexpr float kFall = 3.0f;            // and back towards a better one
constexpr float kAntenna = 2.0f;         // metres above the launch point
constexpr float kClean = 0.01f;          // below it the picture passes untouched
}  // namespace

void VideoFeedNoise::Awake() {
    _droneSetup = GetService<IDroneSetupService>();
    _drone = GetComponentInParent<StrikeDrone>();
    if (!_shader.empty()) {
        _shaderAsset = norix::ResourcesExtensions::LoadResources<engine::Shader>(_shader);
    }
}

void VideoFeedNoise::Start() {
    if (_drone == nullptr || _droneSetup == nullptr ||
        _droneSetup->Interference() != SetupBool::On) {
        SetEnabled(false);
        return;
    }
    _launchPoint = _drone->GetTransform().GetPosition() + glm::vec3(0.0f, kAntenna, 0.0f);
    _signal = _drone->OnInterferenceUpdate().Subscribe([this](DroneErrorType kind, float strength) {
        _kind = kind;
        _strength = strength;
    });
}

void VideoFeedNoise::Update() {
    if (_drone == nullptr || _droneSetup == nullptr) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    _sinceSightCheck += dt;
    if (_sinceSightCheck >= kSightInterval) {
        _sinceSightCheck = 0.0f;
        CheckLineOfSight();
    }
    const DroneSetupSettings& settings = _droneSetup->GetDroneSetupSettings();
    const float target = RadioLink::Degradation(glm::length(_drone->GetTransform().GetPosition()),
                                                static_cast<float>(settings.WarningDistance),
                                                static_cast<float>(settings.DestroyDistance), _kind,
                                                _strength, _blocked);
    const float rate = target > _level ? kRise : kFall;
    const float step = rate * dt;
    _level = target > _level ? std::min(target, _level + step) : std::max(target, _level - step);
}

void VideoFeedNoise::CheckLineOfSight() {
    const glm::vec3 drone = _drone->GetTransform().GetPosition();
    const glm::vec3 toDrone = drone - _launchPoint;
    const float length = glm::length(toDrone);
    engine::RaycastHit hit;
    // Stops short of the drone so the ground it skims or the target it nears do not count.
    constexpr float kMargin = 3.0f;
    _blocked = length > kMargin &&
               engine::Physics::Raycast(_launchPoint, toDrone / length, length - kMargin,
                                        _blockingLayers, hit, engine::QueryTriggers::Ignore);
}

void VideoFeedNoise::OnDisable() {
    _material.reset();
}

void VideoFeedNoise::OnDestroy() {
    _material.reset();
}

void VideoFeedNoise::OnRenderImage(const engine::RenderTexture& source,
                                   engine::RenderTexture* destination) {
    // A clean link, or a shader this device cannot build, passes the picture through.
    if (_level < kClean || _shaderAsset == nullptr || !_shaderAsset->IsSupported()) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    if (_material == nullptr) {
        _material = std::make_unique<engine::Material>(_shaderAsset);
    }
    const double time = engine::Time::GameTime();
    // Wrapped so the shader's single-precision noise keeps its grain in long missions.
    const auto wrapped = static_cast<float>(
        time - 600.0 * static_cast<double>(static_cast<long long>(time / 600.0)));
    _material->SetVector("Feed", {_level, wrapped, RadioLink::Roll(time, _level), 0.0f});
    engine::Graphics::Blit(source, destination, *_material);
}

}  // namespace game
