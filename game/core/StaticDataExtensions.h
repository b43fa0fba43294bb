#pragma once
// Static data by identifier from anywhere: each look-up asks the current service container for
// the service that owns the catalogue and forwards the identifier. Nothing is cached. A missing
// entry is reported by the owning service, a missing service by the container; both give none.
// The EnemyId look-up works only while a mission scene is loaded.

#include "game/core/AmmunitionId.h"
#include "game/core/DroneId.h"
#include "game/core/EnemyId.h"
#include "game/core/GameDifficultyId.h"
#include "game/core/MissionId.h"
#include "game/core/MovementId.h"

namespace game {

class DroneStaticData;
class AmmunitionStaticData;
class MovementStaticData;
class MissionStaticData;
class GameDifficultyStaticData;
class EnemyStaticData;

class StaticDataExtensions {
public:
    StaticDataExtensions() = delete;

    static const DroneStaticData* GetStaticData(DroneId id);
    static const AmmunitionStaticData* GetStaticData(AmmunitionId id);
    static const MovementStaticData* GetStaticData(MovementId id);
    static const MissionStaticData* GetStaticData(MissionId id);
    static const GameDifficultyStaticData* GetStaticData(GameDifficultyId id);
    static const EnemyStaticData* GetStaticData(EnemyId id);

private:
    template <class TService>
    static TService* GetService();
};

}  // namespace game
