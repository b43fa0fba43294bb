#pragma once
// Owns the difficulty catalogue and remembers the difficulty chosen on the difficulty window
// for the next mission, until the next choice. Nothing of it is saved.

#include <map>
#include <memory>
#include <string>

#include "framework/core/ServiceBase.h"
#include "game/core/IGameDifficultyService.h"
#include "game/services/GameDifficultySettings.h"
#include "game/services/GameDifficultyStaticData.h"

namespace game {

class GameDifficultyService final : public norix::ServiceBase, public IGameDifficultyService {
public:
    // Loads the settings and the catalogue; a repeated identifier throws.
    GameDifficultyService();

    const std::map<game::GameDifficultyId, const GameDifficultyStaticData*>& GameDifficulty()
        const override {
        return _gameDifficulty;
    }
    game::GameDifficultyId GetGameDifficultyId() const override { return _gameDifficultyId; }

    void SelectGameDifficulty(game::GameDifficultyId id) override;
    const GameDifficultyStaticData* GetStaticData(game::GameDifficultyId id) override;

private:
    const std::string _sourceSettings = "Services/GameDifficultySettings";
    const std::string _sourceGameDifficulty = "Services/GameDifficultyStaticData";
    // Without the asset its constructor defaults apply.
    std::unique_ptr<GameDifficultySettings> _defaultSettings;
    const GameDifficultySettings* _settings;
    const std::map<game::GameDifficultyId, const GameDifficultyStaticData*> _gameDifficulty;
    game::GameDifficultyId _gameDifficultyId = game::GameDifficultyId::None;
};

}  // namespace game
