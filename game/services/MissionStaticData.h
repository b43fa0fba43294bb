#pragma once
// One mission of the catalogue "Services/MissionStaticData": the scene it is played in, the
// pictures of its menu card and of its three difficulty cards, and whether its card is only a
// dimmed preview or not shown at all.

#include <string>

#include "engine/scene/Asset.h"
#include "game/core/MissionId.h"
#include "game/core/SceneNames.h"

namespace game {

class MissionStaticData final : public engine::Asset {
public:
    game::MissionId MissionId = game::MissionId::None;
    SceneNames Scene = SceneNames::Bootstrap;
    // Resources paths of sprites.
    std::string Preview;
    std::string Easy;
    std::string Normal;
    std::string Hard;
    std::string Icon;
    // Shown dimmed, cannot be played.
    bool IsDev = false;
    // Not shown at all.
    bool IsEditorOnly = false;

    template <class V>
    void Reflect(V& v) {
        v("MissionId", MissionId);
        v("Scene", Scene);
        v("Preview", Preview);
        v("Easy", Easy);
        v("Normal", Normal);
        v("Hard", Hard);
        v("Icon", Icon);
        v("IsDev", IsDev);
        v("IsEditorOnly", IsEditorOnly);
    }
};

}  // namespace game
