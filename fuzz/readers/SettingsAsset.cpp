// Settings assets and catalogue entries: the file read over each of the game's kinds of them, as
// the resources reader does once it knows the type.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "fuzz/readers/FuzzReaders.h"
#include "game/enemies/EnemyStaticData.h"
#include "game/services/AmmunitionStaticData.h"
#include "game/services/DroneSetupSettings.h"
#include "game/services/DroneStaticData.h"
#include "game/services/GameDifficultyStaticData.h"
#include "game/services/MissionStaticData.h"
#include "game/ui/UISettings.h"

namespace sortie::fuzz {

namespace {

template <class T>
void ReadAs(const nlohmann::json& document) {
    T asset;
    engine::JsonReadContext context;
    context.source = "Fuzz.json";
    engine::FromJson(document, asset, context);
    context.RunDeferred();
}

}  // namespace

void ReadSettingsAsset(const std::uint8_t* data, std::size_t size) {
    nlohmann::json document;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!engine::detail::ParseJson(text, document, nullptr)) {
        return;
    }
    ReadAs<game::DroneStaticData>(document);
    ReadAs<game::MissionStaticData>(document);
    ReadAs<game::EnemyStaticData>(document);
    ReadAs<game::AmmunitionStaticData>(document);
    ReadAs<game::GameDifficultyStaticData>(document);
    ReadAs<game::DroneSetupSettings>(document);
    ReadAs<game::UISettings>(document);
}

}  // namespace sortie::fuzz
