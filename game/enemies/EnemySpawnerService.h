#pragma once
// The enemy spawner of a mission scene: keeps the enemy catalogue, finds the scene's spawn
// points when it is initialised and creates one enemy at each on request.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/ServiceBase.h"
#include "game/core/IEnemySpawnerService.h"
#include "game/enemies/EnemySpawnerSettings.h"
#include "game/enemies/EnemyStaticData.h"

namespace game {

class EnemySpawnPoint;

class EnemySpawnerService final : public norix::ServiceBase, public IEnemySpawnerService {
public:
    // Loads the settings and the catalogue; a repeated identifier throws.
    EnemySpawnerService();

    void SpawnEnemies() override;
    const EnemyStaticData* GetStaticData(EnemyId id) override;

    std::size_t SpawnPointCount() const { return _enemySpawnPoints.size(); }

protected:
    void Init() override;

private:
    const std::string _sourceSettings = "Services/EnemySpawnerSettings";
    const std::string _sourceEnemies = "Services/EnemyStaticData";
    std::unique_ptr<EnemySpawnerSettings> _defaultSettings;
    const EnemySpawnerSettings* _settings;
    const std::map<EnemyId, const EnemyStaticData*> _enemies;
    std::vector<engine::Ref<EnemySpawnPoint>> _enemySpawnPoints;
};

}  // namespace game
