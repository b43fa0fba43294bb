/*
 * Decides which scenes need a new picture and starts a photographer for just those. Prepare takes
 * the scene list from Scenes, keeps the ones the cache reports as stale and creates a temporary
 * host object for the work. Each path ends in `done`, either directly or through the
 * photographer's callback, so `done` must hold a function.
 */
#include "game/ui/MissionCardPictures.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTextures.h"
#include "engine/scene/Instantiate.h"
#include "game/core/StaticDataExtensions.h"
#include "game/services/MissionStaticData.h"
#include "game/ui/MissionCardCache.h"
#include "game/ui/MissionCardPhotographer.h"

namespace game {

std::vector<std::string> MissionCardPictures::Scenes(const IMissionService& mission) {
    std::vector<std::string> scenes;
    for (const MissionId id : mission.MissionOrder()) {
        const MissionStaticData* data = StaticDataExtensions::GetStaticData(id);
        // The boot and menu scenes are no battlefields, whatever a catalogue entry says.
        if (data == nullptr || data->IsEditorOnly || data->Scene == SceneNames::Bootstrap ||
            data->Scene == SceneNames::Menu) {
            continue;
        }
        std::string scene(engine::EnumToString(data->Scene));
        // Missions may share a scene; it is listed once, at the place of its first mission.
        if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
            scenes.push_back(std::move(scene));
        }
    }
    return scenes;
}

void MissionCardPictures::Prepare(const IMissionService* mission, std::function<void()> done) {
    if (mission == nullptr || !engine::RenderTextures::CanCreate()) {
        // Static, so the message appears once per process however often the menu is prepared. A
        // missing mission service passes silently.
        static bool said = false;
        if (!said && mission != nullptr) {
            said = true;
            engine::Console::Info(
                "Mission card pictures are not taken without a renderer; the cards keep theirs");
        }
        done();
        return;
    }
    MissionCardCache cache = MissionCardCache::ForThisRun();
    std::vector<std::string> stale;
    for (std::string& scene : Scenes(*mission)) {
        if (cache.NeedsPicture(scene)) {
            stale.push_back(std::move(scene));
        }
    }
    if (stale.empty()) {
        done();
        return;
    }
    engine::GameObject& host = engine::GameObject::Create("Mission Card Photographer");
    auto& photographer = host.AddComponent<MissionCardPhotographer>();
    // The reference to the host stays good because the host is destroyed only here, once the
    // photographer has finished.
    photographer.Photograph(std::move(stale), std::move(cache), [&host, done = std::move(done)] {
        engine::Destroy(host);
        done();
    });
}

}  // namespace game
