/*
 * Fills a mission scene with enemies in two steps. Init collects the spawn points that suit the
 * difficulty, and SpawnEnemies later asks each of them for its enemy, so without Init it creates
 * nothing. The catalogue built in the constructor serves GetStaticData.
 */
#include "game/enemies/EnemySpawnerService.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/StringExtensions.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/StaticDataCatalog.h"
#include "game/enemies/EnemySpawnPoint.h"

namespace game {

// Members initialise in declaration order, so both source paths must stay declared above _settings
// and _enemies, which read them.
EnemySpawnerService::EnemySpawnerService()
    : _settings(norix::ResourcesExtensions::LoadResources<EnemySpawnerSettings>(_sourceSettings)),
      _enemies(StaticDataCatalog::Build(_sourceEnemies, &EnemyStaticData::EnemyId, "EnemyId")) {
    // Default settings keep _settings non-null, which lets Init and SpawnEnemies read it
    // unchecked.
    if (_settings == nullptr) {
        _defaultSettings = std::make_unique<EnemySpawnerSettings>();
        _settings = _defaultSettings.get();
    }
}

void EnemySpawnerService::Init() {
    // A repeated Init starts over instead of listing points twice.
    _enemySpawnPoints.clear();
    // Only the points of the difficulty being played; without the service, every point.
    const auto* difficulty = GetService<IGameDifficultyService>();
    for (EnemySpawnPoint* point : engine::World::Current().FindObjectsOfType<EnemySpawnPoint>()) {
        if (difficulty == nullptr || point->TakesPartIn(difficulty->GetGameDifficultyId())) {
            _enemySpawnPoints.emplace_back(point);
        }
    }
    if (_settings->Debug) {
        Debug(fmt::format("Find '{}' enemy spawners", _enemySpawnPoints.size()));
    }
}

void EnemySpawnerService::SpawnEnemies() {
    for (const engine::Ref<EnemySpawnPoint>& point : _enemySpawnPoints) {
        // The list dates from Init, so each reference is tested again before use.
        if (point) {
            point->Spawn();
        }
    }
    if (_settings->Debug) {
        Debug("Spawned enemies on scene");
    }
}

const EnemyStaticData* EnemySpawnerService::GetStaticData(EnemyId id) {
    const auto found = _enemies.find(id);
    if (found != _enemies.end()) {
        return found->second;
    }
    Error(fmt::format("Not found static data by '{}'", norix::StringExtensions::ToText(id)));
    return nullptr;
}

}  // namespace game
