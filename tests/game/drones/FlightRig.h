#pragma once
// The flight input of a mission scene and the player's set-up on the real assets, and drone
// bodies whose flight model runs every physics step. Sticks are set between frames, as the
// on-screen joysticks do every frame.

#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/core/ServiceType.h"
#include "game/drones/IMovement.h"
#include "game/drones/InputWrapperService.h"
#include "game/drones/MovementAcro.h"
#include "game/drones/MovementAngle.h"
#include "game/drones/MovementCasual.h"
#include "game/drones/MovementHorizon.h"
#include "game/services/DroneSetupService.h"
#include "tests/game/support/GameServicesRun.h"

namespace game::testing {

// Runs its flight model in every physics step, as the strike drone does.
class FlightHost final : public engine::Behaviour {
public:
    void FixedUpdate() override {
        if (movement != nullptr) {
            movement->PhysicsStep();
        }
    }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }

    std::unique_ptr<IMovement> movement;
};

struct Drone {
    engine::GameObject* object = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Transform* accelerometer = nullptr;
    FlightHost* host = nullptr;
};

struct DroneShape {
    glm::vec3 position{0.0f, 20.0f, 0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool gravity = true;
    float linearDrag = 1.0f;
};

class FlightRig {
public:
    FlightRig() : _run(_engine) {
        _setup = &_run.Add<IDroneSetupService>(std::make_unique<DroneSetupService>());
        _run.Setup();
        _input = _run.Container().RegisterSingle<IInputWrapperService>(
            std::make_unique<InputWrapperService>(), norix::ServiceType::Scene);
        const engine::Task<> scene =
            _run.Container().SetupFromBehaviourAsync(norix::ServiceType::Scene);
        EXPECT_TRUE(scene.IsCompleted()) << "the input service sets up at once";
    }
    ~FlightRig() { EndScene(); }
    FlightRig(const FlightRig&) = delete;
    FlightRig& operator=(const FlightRig&) = delete;

    // Tears the scene's services down, as unloading the mission scene does.
    void EndScene() {
        if (_input != nullptr) {
            _run.Container().DestroyFromBehaviour(norix::ServiceType::Scene);
            _input = nullptr;
        }
    }

    GameTestEngine& Engine() { return _engine; }
    IDroneSetupService& Setup() { return *_setup; }
    IInputWrapperService& Input() { return *_input; }

    // The flight mode (and pitch inversion) the next model is made with; sensitivities stay.
    void Choose(MovementId mode, SetupBool pitchInversion = SetupBool::Off) {
        _setup->SetMovementSettings(mode, pitchInversion, _setup->YawSensitivity(),
                                    _setup->PitchSensitivity(), _setup->RollSensitivity());
    }
    const MovementStaticData& StaticData() {
        return *_setup->GetStaticData(_setup->GetMovementId());
    }

    // A small quad body with an accelerometer child, flown by a model of the chosen mode.
    Drone Spawn(const DroneShape& shape = {}) {
        Drone drone;
        drone.object = &engine::GameObject::Create("Drone");
        drone.object->GetTransform().SetPositionAndRotation(shape.position, shape.rotation);
        drone.object->AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.12f, 0.4f});
        drone.body = &drone.object->AddComponent<engine::Rigidbody>();
        drone.body->SetMass(0.9f);
        drone.body->SetUseGravity(shape.gravity);
        drone.body->SetLinearDrag(shape.linearDrag);
        engine::GameObject& accelerometer = engine::GameObject::Create("Accelerometer");
        accelerometer.GetTransform().SetParent(&drone.object->GetTransform(), false);
        drone.accelerometer = &accelerometer.GetTransform();
        drone.host = &drone.object->AddComponent<FlightHost>();
        if (_setup->GetMovementId() == MovementId::Acro) {
            drone.host->movement =
                std::make_unique<MovementAcro>(*drone.body, *drone.accelerometer);
        } else if (_setup->GetMovementId() == MovementId::Angle) {
            drone.host->movement = std::make_unique<MovementAngle>(*drone.body);
        } else if (_setup->GetMovementId() == MovementId::Horizon) {
            drone.host->movement = std::make_unique<MovementHorizon>(*drone.body);
        } else {
            drone.host->movement = std::make_unique<MovementCasual>(*drone.body);
        }
        return drone;
    }

    void Sticks(float throttle, float yaw, float pitch, float roll) {
        _input->SetJoystickInput(InputJoystickType::Throttle, throttle);
        _input->SetJoystickInput(InputJoystickType::Yaw, yaw);
        _input->SetJoystickInput(InputJoystickType::Pitch, pitch);
        _input->SetJoystickInput(InputJoystickType::Roll, roll);
    }

    // Frames of exactly one physics step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            _engine->Step(engine::Time::kFixedDeltaTime);
        }
    }

private:
    GameTestEngine _engine;
    GameServicesRun _run;
    IDroneSetupService* _setup = nullptr;
    IInputWrapperService* _input = nullptr;
};

}  // namespace game::testing
