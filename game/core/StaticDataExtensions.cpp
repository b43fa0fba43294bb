/*
 * Turns an identifier into its static data through whichever service holds that catalogue. The
 * type of the identifier picks the overload, and the overload picks the service. Drones,
 * ammunition and movements share the set-up service, while missions, difficulties and enemies have
 * one each.
 */
#include "game/core/StaticDataExtensions.h"

#include "framework/core/Service.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/IEnemySpawnerService.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/IMissionService.h"

namespace game {

// Private and used only by the overloads below, so the template can be defined here instead of in
// the header.
template <class TService>
TService* StaticDataExtensions::GetService() {
    // Asked for on every call, so no pointer to a scene service is kept after its scene has gone.
    // Without a container the result is null.
    norix::Service* container = norix::Service::Container();
    return container != nullptr ? container->GetSingle<TService>() : nullptr;
}

const DroneStaticData* StaticDataExtensions::GetStaticData(DroneId id) {
    IDroneSetupService* service = GetService<IDroneSetupService>();
    return service != nullptr ? service->GetStaticData(id) : nullptr;
}

const AmmunitionStaticData* StaticDataExtensions::GetStaticData(AmmunitionId id) {
    IDroneSetupService* service = GetService<IDroneSetupService>();
    return service != nullptr ? service->GetStaticData(id) : nullptr;
}

const MovementStaticData* StaticDataExtensions::GetStaticData(MovementId id) {
    IDroneSetupService* service = GetService<IDroneSetupService>();
    return service != nullptr ? service->GetStaticData(id) : nullptr;
}

const MissionStaticData* StaticDataExtensions::GetStaticData(MissionId id) {
    IMissionService* service = GetService<IMissionService>();
    return service != nullptr ? service->GetStaticData(id) : nullptr;
}

const GameDifficultyStaticData* StaticDataExtensions::GetStaticData(GameDifficultyId id) {
    IGameDifficultyService* service = GetService<IGameDifficultyService>();
    return service != nullptr ? service->GetStaticData(id) : nullptr;
}

const EnemyStaticData* StaticDataExtensions::GetStaticData(EnemyId id) {
    IEnemySpawnerService* service = GetService<IEnemySpawnerService>();
    return service != nullptr ? service->GetStaticData(id) : nullptr;
}

}  // namespace game
