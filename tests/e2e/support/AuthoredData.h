#pragma once
// What the authored data in the real Assets folder says, read straight from the files the game
// loads, so the scenario tests expect what the data asks for rather than numbers of their own:
// a difficulty's fields, a mission scene's enemy spawn points, the English texts, the drone
// set-up settings and the local ad network's set-up.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/support/PlayedGame.h"

namespace game::e2e {

inline nlohmann::json ReadAssetJson(const std::filesystem::path& relative) {
    std::ifstream in(RealAssetsFolder() / relative);
    return nlohmann::json::parse(in, nullptr, false);
}

// The GameDifficultyStaticData asset of that difficulty; null when there is none.
inline nlohmann::json DifficultyData(const std::string& difficulty) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(
             RealAssetsFolder() / "Resources/Services/GameDifficultyStaticData")) {
        std::ifstream in(entry.path());
        nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
        if (data.is_object() && data.value("GameDifficultyId", "") == difficulty) {
            return data;
        }
    }
    return nullptr;
}

// Enemy spawn points of a mission scene, counted per enemy kind; with a difficulty, only the
// points that take part in it (those naming no difficulty take part in all).
class SceneEnemies {
public:
    explicit SceneEnemies(const std::string& scene, std::string difficulty = "")
        : _difficulty(std::move(difficulty)) {
        const nlohmann::json file = ReadAssetJson("Scenes/" + scene + ".json");
        for (const auto& object : file.value("objects", nlohmann::json::array())) {
            Collect(object);
        }
    }
    const std::map<std::string, int>& PerKind() const { return _perKind; }
    int Count(const std::string& kind) const {
        const auto found = _perKind.find(kind);
        return found != _perKind.end() ? found->second : 0;
    }
    int Total() const {
        int total = 0;
        for (const auto& [kind, count] : _perKind) {
            total += count;
        }
        return total;
    }

private:
    void Collect(const nlohmann::json& object) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component.value("$type", "") == "EnemySpawnPoint" && TakesPart(component)) {
                ++_perKind[component.value("EnemyId", "")];
            }
        }
        for (const auto& child : object.value("children", nlohmann::json::array())) {
            Collect(child);
        }
    }

    bool TakesPart(const nlohmann::json& point) const {
        const auto list = point.value("_difficulties", nlohmann::json::array());
        if (_difficulty.empty() || list.empty()) {
            return true;
        }
        for (const auto& name : list) {
            if (name == _difficulty) {
                return true;
            }
        }
        return false;
    }

    std::string _difficulty;
    std::map<std::string, int> _perKind;
};

// English texts as the translation file has them.
class EnglishTexts {
public:
    EnglishTexts() {
        const nlohmann::json file = ReadAssetJson("Resources/Translations/English.json");
        for (const auto& pair : file.value("Localization", nlohmann::json::array())) {
            _texts[pair.value("Key", "")] = pair.value("Value", "");
        }
    }
    std::string operator()(const std::string& key) const {
        const auto found = _texts.find(key);
        return found != _texts.end() ? found->second : "<no text for " + key + ">";
    }
    // The text with its "{0}" replaced by `value`.
    std::string Format(const std::string& key, int value) const {
        std::string text = (*this)(key);
        const auto at = text.find("{0}");
        if (at != std::string::npos) {
            text.replace(at, 3, std::to_string(value));
        }
        return text;
    }

private:
    std::map<std::string, std::string> _texts;
};

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) {
        lines.push_back(text.substr(from, at - from));
    }
    lines.push_back(text.substr(from));
    return lines;
}

}  // namespace game::e2e
