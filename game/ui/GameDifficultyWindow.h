#pragma once
// The difficulty choice that opens over the menu for the selected mission: one card per
// difficulty, in ascending order (Easy, Normal, Hard). A card's play button starts the
// mission; the window goes with the menu scene, or earlier by its close button.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/RefCodec.h"
#include "framework/core/IFactoryService.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/IMissionService.h"
#include "game/ui/WindowBase.h"

namespace game {

class GameDifficultyWindow final : public WindowBase {
public:
    void Construct() override;
    using WindowBase::Construct;

    template <class V>
    void Reflect(V& v) {
        WindowBase::Reflect(v);
        v("_gameDifficultyCardPrefab", _gameDifficultyCardPrefab);
        v("_content", _content);
    }

protected:
    void Awake() override;

private:
    // Resources path of the card template.
    std::string _gameDifficultyCardPrefab;
    engine::Ref<engine::Transform> _content;
    IGameDifficultyService* _gameDifficulty = nullptr;
    IMissionService* _mission = nullptr;
    norix::IFactoryService* _factory = nullptr;
};

}  // namespace game
