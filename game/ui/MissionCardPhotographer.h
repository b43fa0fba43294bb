#pragma once
// Takes the pictures of battlefields for the mission cards, one scene after another, while the
// loading curtain is down: it builds only what a scene shows (ground, meshes, models, sun, sky
// and fog; none of its game behaviours, colliders or navigation), looks at it through an
// offscreen camera from the scene's "CardCamera" marker (or from above the scene's centre at
// an angle), keeps the picture in the card cache and takes the scene down again.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/RenderTexture.h"
#include "game/ui/MissionCardCache.h"

namespace engine {
class GameObject;
class Camera;
}  // namespace engine

namespace game {

class MissionCardPhotographer final : public engine::Behaviour {
public:
    static constexpr int kPictureWidth = 640;
    static constexpr int kPictureHeight = 360;
    // The name of the marker whose place and direction a card's picture is taken from.
    static constexpr const char* kViewpointName = "CardCamera";

    // Photographs `scenes` over the next frames; `done` runs once all are kept (or failed).
    void Photograph(std::vector<std::string> scenes, MissionCardCache cache,
                    std::function<void()> done);
    int PicturesTaken() const { return _taken; }

    // The description of an enemy kind's template (its JSON), null when there is none.
    using EnemyTemplates = std::function<nlohmann::json(std::string_view enemyId)>;
    // The scene's objects with only the components that show something; the objects
    // themselves (markers included) all stay. For each enemy spawn point, the shown part of
    // its enemy's template goes to `enemies` as a tree of its own (its references are its own),
    // placed at the spawn point and facing the first point of its route, so the picture has
    // the vehicles where the mission starts them.
    static nlohmann::json ShownPart(const nlohmann::json& objects,
                                    const EnemyTemplates& templates = {},
                                    std::vector<nlohmann::json>* enemies = nullptr);

    void OnDestroy() override;

private:
    engine::Routine TakeAll();
    // Builds `scene`, aims the camera; false when there is nothing to build.
    bool Stage(const std::string& scene);
    void Strike();

    std::vector<std::string> _scenes;
    std::unique_ptr<MissionCardCache> _cache;
    std::function<void()> _done;
    std::vector<engine::Ref<engine::GameObject>> _staged;
    engine::Camera* _camera = nullptr;
    std::unique_ptr<engine::RenderTexture> _texture;
    std::vector<std::uint8_t> _pixels;
    int _taken = 0;
};

}  // namespace game
