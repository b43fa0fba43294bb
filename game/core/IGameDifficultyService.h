#pragma once
// The difficulty catalogue and the difficulty chosen for the next mission. Its values shape a
// mission: spare drones, battery capacity, enemy outline distance. Not saved.

#include <map>

#include "framework/core/IProjectService.h"
#include "game/core/GameDifficultyId.h"

namespace game {

class GameDifficultyStaticData;

class IGameDifficultyService : public virtual norix::IProjectService {
public:
    // Every difficulty, enumerated in ascending identifier order.
    virtual const std::map<game::GameDifficultyId, const GameDifficultyStaticData*>&
    GameDifficulty() const = 0;
    // None until a difficulty is selected; kept until the next selection.
    virtual game::GameDifficultyId GetGameDifficultyId() const = 0;

    virtual void SelectGameDifficulty(game::GameDifficultyId id) = 0;

    // None after an error line when the catalogue has no entry for `id`.
    virtual const GameDifficultyStaticData* GetStaticData(game::GameDifficultyId id) = 0;
};

}  // namespace game
