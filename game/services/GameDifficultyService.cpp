/*
 * Resolves difficulty identifiers through a catalogue map built once in the constructor. The
 * choice is stored without checking that the catalogue holds it. An unknown identifier shows up
 * only in GetStaticData, which logs an error and returns null, so callers must test the result.
 */
#include "game/services/GameDifficultyService.h"

#include <fmt/format.h>

#include "framework/core/ResourcesExtensions.h"
#include "framework/core/StringExtensions.h"
#include "game/core/StaticDataCatalog.h"

namespace game {

GameDifficultyService::GameDifficultyService()
    : _settings(norix::ResourcesExtensions::LoadResources<GameDifficultySettings>(_sourceSettings)),
      _gameDifficulty(StaticDataCatalog::Build(
          _sourceGameDifficulty, &GameDifficultyStaticData::GameDifficultyId, "GameDifficultyId")) {
    // SelectGameDifficulty reads _settings without a null check, so a missing asset is replaced by
    // a default object this service owns.
    if (_settings == nullptr) {
        _defaultSettings = std::make_unique<GameDifficultySettings>();
        _settings = _defaultSettings.get();
    }
}

void GameDifficultyService::SelectGameDifficulty(game::GameDifficultyId id) {
    _gameDifficultyId = id;
    if (_settings->Debug) {
        Debug(fmt::format("Select '{}'", norix::StringExtensions::ToText(id)));
    }
}

const GameDifficultyStaticData* GameDifficultyService::GetStaticData(game::GameDifficultyId id) {
    const auto found = _gameDifficulty.find(id);
    if (found != _gameDifficulty.end()) {
        return found->second;
    }
    Error(fmt::format("Not found static data by '{}'", norix::StringExtensions::ToText(id)));
    return nullptr;
}

}  // namespace game
