#pragma once
// A headless engine with small builders for physics tests: static and moving boxes and spheres,
// a behaviour that runs a callback in every FixedUpdate, and one that records contact reports.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestEngine.h"

namespace engine::testing {

class FixedAction final : public Behaviour {
public:
    std::function<void()> action;
    void FixedUpdate() override {
        if (action) {
            action();
        }
    }
};

class ContactProbe final : public Behaviour {
public:
    std::vector<std::string> triggers;  // names of the other colliders' objects
    std::vector<std::string> collisions;
    std::vector<Collision> collisionDetails;
    void OnTriggerEnter(Collider& other) override {
        triggers.push_back(other.GetGameObject().GetName());
    }
    void OnCollisionEnter(const Collision& collision) override {
        collisions.push_back(collision.collider->GetGameObject().GetName());
        collisionDetails.push_back(collision);
    }
};

class PhysicsTestScene {
public:
    // On the tests' own assets, or on `assetsDir`.
    explicit PhysicsTestScene(const std::filesystem::path& assetsDir = {}) {
        EngineOptions options = TestEngineOptions(_dataDir.Path());
        if (!assetsDir.empty()) {
            options.assetsDir = assetsDir;
        }
        _engine = std::make_unique<Engine>(options);
    }

    Engine& GetEngine() { return *_engine; }

    // Frames of one fixed step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            GetEngine().Step(Time::kFixedDeltaTime);
        }
    }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / Time::kFixedDeltaTime + 0.5f)); }

    static GameObject& Object(const std::string& name, const glm::vec3& position, int layer = 0) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }
    static BoxCollider& StaticBox(const std::string& name, const glm::vec3& position,
                                  const glm::vec3& size, int layer = 0) {
        auto& box = Object(name, position, layer).AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    // A sphere body; gravity and drag off unless asked for.
    static Rigidbody& Ball(const std::string& name, const glm::vec3& position, float radius = 0.5f,
                           float mass = 1.0f, bool gravity = false, int layer = 0) {
        GameObject& object = Object(name, position, layer);
        object.AddComponent<SphereCollider>().SetRadius(radius);
        auto& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        body.SetUseGravity(gravity);
        body.SetLinearDrag(0.0f);
        body.SetAngularDrag(0.0f);
        return body;
    }

private:
    TempDir _dataDir;
    std::unique_ptr<Engine> _engine;
};

}  // namespace engine::testing
