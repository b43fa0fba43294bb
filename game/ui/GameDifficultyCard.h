#pragma once
// One difficulty on the difficulty window: the mission's picture for it, the difficulty's
// tinted icon and name, and its three values (outline distance, battery, spare drones). Its
// play button selects the difficulty and starts the mission. The texts are built once.

#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/MonoNorix.h"
#include "game/core/GameDifficultyId.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/IMissionService.h"

namespace game {

class GameDifficultyStaticData;
class MissionStaticData;

class GameDifficultyCard final : public norix::MonoNorix {
public:
    void Awake() override;

    // Without the mission's data the template's picture stays.
    void Construct(const GameDifficultyStaticData& staticData,
                   const MissionStaticData* missionStaticData);
    // Bound to the play button.
    void Play();

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_preview", _preview);
        v("_icon", _icon);
        v("_title", _title);
        v("_description", _description);
        v.Method("Play", &GameDifficultyCard::Play);
    }

private:
    engine::Ref<engine::ui::Image> _preview;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Text> _description;
    IGameDifficultyService* _gameDifficulty = nullptr;
    IMissionService* _mission = nullptr;
    GameDifficultyId _gameDifficultyId = GameDifficultyId::None;
};

}  // namespace game
