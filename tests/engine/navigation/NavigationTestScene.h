#pragma once
// A headless engine with builders for navigation tests: walkable ground, obstacles, a ramp and
// agents, and a loop that steps frames while watching an agent.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Mesh.h"
#include "tests/support/TestEngine.h"

namespace engine::testing {

class NavigationTestScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    NavigationTestScene() : _engine(TestEngineOptions(_dataDir.Path())) {}

    Engine& GetEngine() { return _engine; }
    NavigationModule& Navigation() { return *_engine.Module<NavigationModule>(); }

    // A shape object; with `walkable` set it carries its own surface marker.
    static GameObject& Shape(const std::string& name, PrimitiveType primitive,
                             const glm::vec3& position, const glm::vec3& scale,
                             Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(name);
        if (parent != nullptr) {
            object.GetTransform().SetParent(parent, false);
        }
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        object.AddComponent<MeshFilter>().primitive = primitive;
        return object;
    }
    static NavMeshSurface& MarkSurface(GameObject& object, bool walkable) {
        auto& surface = object.AddComponent<NavMeshSurface>();
        surface.walkable = walkable;
        return surface;
    }
    // Flat walkable ground of `size` x `size` metres centred on the origin.
    static GameObject& Ground(float size) {
        GameObject& ground =
            Shape("Ground", PrimitiveType::Plane, {0.0f, 0.0f, 0.0f}, {size, 1.0f, size});
        MarkSurface(ground, true);
        return ground;
    }
    // A strip along x, 10 m wide in z, through the points (x, height).
    static GameObject& Profile(const std::vector<glm::vec2>& points) {
        GameObject& object = GameObject::Create("Profile");
        Mesh& mesh = object.AddComponent<MeshFilter>().EditableMesh();
        std::vector<glm::vec3> vertices;
        std::vector<std::uint32_t> indices;
        for (const glm::vec2& p : points) {
            vertices.push_back({p.x, p.y, -5.0f});
            vertices.push_back({p.x, p.y, 5.0f});
        }
        for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
            const std::uint32_t a = 2 * i;
            indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
        mesh.SetVertices(std::move(vertices));
        mesh.SetIndices(std::move(indices));
        MarkSurface(object, true);
        return object;
    }
    // A walkable terrain collider with its grid corner at `corner`, heights from `height(x)`.
    static GameObject& Terrain(const glm::vec3& corner, int samplesX, int samplesZ, float cell,
                               const std::function<float(float)>& height) {
        GameObject& object = GameObject::Create("Terrain");
        object.GetTransform().SetPosition(corner);
        std::vector<float> heights;
        for (int z = 0; z < samplesZ; ++z) {
            for (int x = 0; x < samplesX; ++x) {
                heights.push_back(height(corner.x + static_cast<float>(x) * cell));
            }
        }
        object.AddComponent<TerrainCollider>().SetHeights(samplesX, samplesZ, {cell, cell},
                                                          std::move(heights));
        MarkSurface(object, true);
        return object;
    }
    static NavMeshAgent& Agent(const glm::vec3& position, const std::string& name = "Agent") {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }

    void Bake() { Navigation().BakeActiveScene(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _engine.Step(kFrame);
        }
    }
    // Steps until `done` holds or `seconds` pass, calling `watch` after every frame; answers
    // whether `done` came.
    bool RunUntil(const std::function<bool()>& done, float seconds,
                  const std::function<void()>& watch = {}) {
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            _engine.Step(kFrame);
            if (watch) {
                watch();
            }
            if (done()) {
                return true;
            }
        }
        return false;
    }
    static bool Arrived(const NavMeshAgent& agent) {
        return !agent.PathPending() && !agent.HasPath();
    }

private:
    TempDir _dataDir;
    Engine _engine;
};

}  // namespace engine::testing
