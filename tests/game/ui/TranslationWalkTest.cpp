// Every text a player can see speaks their language: each label of every window, HUD and card
// template, and of the house ads, read on screen in English and in Russian, differs between
// the two unless it is a number, a symbol or a proper name, and none shows a missing key.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/sdk/AdFormat.h"
#include "engine/sdk/AdManager.h"
#include "engine/sdk/SdkModule.h"
#include "engine/ui/Text.h"
#include "framework/sdk/ICasService.h"
#include "game/core/IUIService.h"
#include "tests/game/ui/MenuGame.h"
#include "tests/game/ui/WindowTemplates.h"

namespace game {
namespace {

using Texts = std::map<std::string, std::string>;  // object path -> text shown

// Names that read the same in both languages (the languages' own names among them), and
// symbols made of letters.
const std::set<std::string> kProperNames = {
    "Sortie", "FPS", "X",         "Google Play", "App Store", "YouTube", "Telegram",
    "TikTok", "VK",  "Instagram", "Discord",     "English",   "Русский",
};

// Plays the game once per language, gathers the visible texts into a map from object path to text,
// and then compares the two maps path by path. HasLetters and MayReadTheSame decide which equal
// texts are acceptable, Collect walks one object tree, and ReadEverything drives a single game
// through its screens in a fixed order, ending with the launch that brings up the strike HUD. The
// second test needs no running game: it takes translation keys from the asset files and looks each
// one up in both language tables. Both tests share the same rule for equal texts.
bool HasLetters(const std::string& text) {
    // Cyrillic letters are two-byte sequences, so any byte above 0x7F counts as a letter too.
    return std::any_of(text.begin(), text.end(), [](char c) {
        // A plain char may be negative for Cyrillic bytes, and std::isalpha is undefined for
        // negative values other than EOF, hence the cast. Bytes above 0x7F are accepted before
        // isalpha is asked.
        const auto u = static_cast<unsigned char>(c);
        return u > 0x7F || std::isalpha(u) != 0;
    });
}

// The same in both languages is fine for a number, a symbol, or proper names and numbers.
bool MayReadTheSame(const std::string& text) {
    if (!HasLetters(text)) {
        return true;
    }
    // The whole text is tried first because names such as "Google Play" contain a space: split
    // into words, "Google" and "Play" aren't in the set and would be refused.
    if (kProperNames.count(text) != 0) {
        return true;
    }
    // "60 FPS": numbers and names only.
    std::string word;
    // The index runs one past the last character so that the final word, which has no separator
    // after it, is checked too.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ' || text[i] == '\n') {
            // In "60 FPS", "60" has no letters and "FPS" is a listed name, so the text passes; "60
            // frames" fails at "frames". Two separators in a row give an empty word, which has no
            // letters and passes.
            if (HasLetters(word) && kProperNames.count(word) == 0) {
                return false;
            }
            word.clear();
        } else {
            word += text[i];
        }
    }
    return true;
}

// Goes depth first and stops at an inactive object, so nothing below a hidden panel is recorded.
// The caller chooses the root's path, and names are appended to it on the way down.
void Collect(const engine::GameObject& object, const std::string& path, Texts& out) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // A disabled or empty text is left out, but its children are still visited.
    if (const auto* text = object.GetComponent<engine::ui::Text>();
        text != nullptr && text->IsEnabled() && !text->GetText().empty()) {
        // The path is the key, so siblings with the same name share one entry and the last one
        // visited is kept.
        out[path] = text->GetText();
    }
    for (const engine::Transform* child : object.GetTransform().Children()) {
        Collect(child->GetGameObject(), path + "/" + child->GetGameObject().GetName(), out);
    }
}

// What one language shows: the menu's tabs, the difficulty window, the scout HUD, every mission
// window, the strike HUD, and the house ads' banner and full-screen page.
Texts ReadEverything(const char* language) {
    Texts texts;
    // UseRealDevPolygon copies the real mission scene over the DevPolygon.json of the assets
    // folder it is given, so the HUDs are read in the real mission.
    testing::MenuGame menu(language, testing::UseRealDevPolygon);
    menu.Boot();
    engine::testing::UiTestDriver& ui = menu.Ui();
    testing::BootedGame& game = menu.Game();
    // Paths are recorded under the given name instead of the real one. A root that isn't found
    // fails the test but lets the walk continue, so one run can report several missing screens.
    const auto collect = [&](std::string_view path, const std::string& as) {
        const engine::GameObject* root = ui.Find(path);
        EXPECT_NE(root, nullptr) << language << ": nothing at " << path;
        if (root != nullptr) {
            Collect(*root, as, texts);
        }
    };
    for (const char* tab : {"Missions", "Settings", "Controls", "About"}) {
        EXPECT_TRUE(menu.ClickMenu(std::string("Tabs/") + tab));
        // The tab becomes part of the key: a label outside the tabs' content is recorded as
        // "MenuWindow@Missions/..." and again as "MenuWindow@Settings/...", and neither overwrites
        // the other.
        collect("UICanvas/MenuWindow", std::string("MenuWindow@") + tab);
    }
    EXPECT_TRUE(menu.ClickMenu("Tabs/Missions"));
    EXPECT_TRUE(menu.ClickMenu(std::string(testing::MenuGame::kCards) + "DevPolygon/Play"));
    collect("UICanvas/GameDifficultyWindow", "GameDifficultyWindow");
    EXPECT_TRUE(menu.ClickDifficulty("Panel/Cards/Easy/Play"));
    // Waits for both the scene and the curtain's end, since the scene may be current while the
    // curtain still covers it.
    EXPECT_TRUE(game.StepUntil([&] { return game.SceneIs("DevPolygon") && !game.CurtainUp(); }));
    game.Frames(5);
    collect("UICanvas/ScoutDroneHud", "ScoutDroneHud");

    for (const WindowId id : testing::MissionWindows()) {
        const std::string name(engine::EnumToString(id));
        game.Get<IUIService>()->CreateWindow(id, {});  // as the game opens them
        game.Frames(2);
        collect("UICanvas/" + name, name);
        // Each window is removed before the next is created, so they don't pile up over the HUD
        // that is clicked later. The lookup is repeated because the window may not have appeared.
        if (engine::GameObject* window = ui.Find("UICanvas/" + name)) {
            engine::Destroy(*window);
        }
        game.Frames(1);
    }

    auto* cas = game.Get<norix::ICasService>();
    EXPECT_NE(cas, nullptr);
    if (cas != nullptr) {
        // Both ads are shown right after this, so both have to be ready; waiting for one wouldn't
        // be enough.
        EXPECT_TRUE(
            game.StepUntil([cas] { return cas->BannerAdIsReady() && cas->RewardedAdIsReady(); }));
        cas->ShowBannerAd();
        cas->ShowRewardedAd({}, {}, "TranslationWalk");
        game.Frames(2);
        auto& ads = *engine::sdk::SdkModule::Current()->Ads().Manager();
        EXPECT_TRUE(ads.IsShowingFullScreen()) << language << ": the rewarded page is up";
        collect("HouseAds", "HouseAds");
        // The full-screen page is closed before the walk goes on to click Launch in the HUD.
        EXPECT_TRUE(ads.CloseFullScreenAd()) << "a rewarded ad closes at any time";
        game.Frames(1);
    }

    // Launching comes last because the walk needs the scout HUD up to this point. The strike HUD
    // must exist and also be active, since Collect records nothing from an inactive root.
    EXPECT_TRUE(ui.Click("UICanvas/ScoutDroneHud/FullInterface/Interface/Buttons/Launch"));
    EXPECT_TRUE(game.StepUntil([&] {
        const engine::GameObject* hud = ui.Find("UICanvas/StrikeDroneHud");
        return hud != nullptr && hud->ActiveInHierarchy();
    }));
    game.Frames(2);
    collect("UICanvas/StrikeDroneHud", "StrikeDroneHud");
    return texts;
}

TEST(TranslationWalk, EveryTextOnScreenIsTranslatedUnlessItIsANumberOrAName) {
    // Each call boots its own game and builds its own map, so the two runs meet only in the
    // comparison below.
    const Texts english = ReadEverything("English");
    const Texts russian = ReadEverything("Russian");
    EXPECT_GT(english.size(), 60u) << "the walk reached the windows' labels";
    for (const char* reached : {"HouseAds/FullScreen/Body/Title", "HouseAds/FullScreen/Countdown",
                                "StrikeDroneHud/TopBar/Movement", "ScoutDroneHud/FullInterface"}) {
        // The map is sorted, so if some path begins with the prefix, lower_bound lands on one.
        // "ScoutDroneHud/FullInterface" thus matches any label below that object, while the check
        // on position 0 rejects a mere neighbour in the order.
        const auto at = english.lower_bound(reached);
        EXPECT_TRUE(at != english.end() && at->first.rfind(reached, 0) == 0)
            << "the walk read " << reached;
    }
    // Looks for a single word between two apostrophes, such as 'HouseAdTag'. A contraction like
    // "don't" has one apostrophe and doesn't match.
    const std::regex missingKey("'[A-Za-z0-9_]+'");
    for (const auto* shown : {&english, &russian}) {
        for (const auto& [path, text] : *shown) {
            EXPECT_FALSE(std::regex_search(text, missingKey))
                << path << " shows a missing translation: " << text;
        }
    }
    for (const auto& [path, text] : english) {
        const auto other = russian.find(path);
        if (other == russian.end()) {
            continue;  // shown in one run only (a warning, a refreshed banner)
        }
        EXPECT_TRUE(text != other->second || MayReadTheSame(text))
            << path << " reads '" << text << "' in Russian too";
    }
}

// Each key a template names has a text in both languages; the two differ unless a name.
TEST(TranslationWalk, EveryKeyOfEveryUiTemplateHasBothLanguages) {
    // Language, then key, then text. A key that occurs twice in one file keeps its last text.
    std::map<std::string, std::map<std::string, std::string>> values;
    for (const char* language : {"English", "Russian"}) {
        std::ifstream in(testing::RealAssets() / "Resources" / "Translations" /
                         (std::string(language) + ".json"));
        const auto file = nlohmann::json::parse(in);
        for (const auto& entry : file["Localization"]) {
            values[language][entry["Key"].get<std::string>()] = entry["Value"].get<std::string>();
        }
    }
    std::vector<std::pair<std::string, std::string>> keys;  // file, key
    // A std::function rather than auto, because the lambda calls itself by name. It captures by
    // reference and adds to keys as it goes.
    const std::function<void(const nlohmann::json&, const std::string&)> walk =
        [&](const nlohmann::json& node, const std::string& file) {
            if (node.is_object()) {
                if (node.value("$type", std::string()) == "LocalizedText" &&
                    node.contains("_key")) {
                    keys.emplace_back(file, node["_key"].get<std::string>());
                }
                // Descends into a matching node as well, so components nested at any depth are
                // found.
                for (const auto& [name, child] : node.items()) {
                    walk(child, file);
                }
            } else if (node.is_array()) {
                for (const auto& child : node) {
                    walk(child, file);
                }
            }
        };
    const auto resources = testing::RealAssets() / "Resources";
    for (const auto& folder : {resources / "Ui", resources / "Prefabs" / "Ui"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() == ".json") {
                std::ifstream in(entry.path());
                walk(nlohmann::json::parse(in),
                     std::filesystem::relative(entry.path(), resources).string());
            }
        }
    }
    std::ifstream ads(testing::RealAssets() / "Sdk" / "ads.json");
    const auto network = nlohmann::json::parse(ads);
    for (const auto& creative : network["creatives"]) {
        keys.emplace_back("Sdk/ads.json", creative.value("titleKey", std::string("<none>")));
        keys.emplace_back("Sdk/ads.json", creative.value("textKey", std::string("<none>")));
    }
    // The walk gathers keys from LocalizedText nodes alone, so the keys of the ads' page are
    // listed by hand.
    for (const char* key : {"HouseAdTag", "HouseAdCloseIn", "HouseAdRewardIn",
                            "HouseAdRewardEarned", "HouseAdFallbackText"}) {
        keys.emplace_back("the house ads' page", key);
    }
    // Guards against a walk that finds next to nothing, in which case the loop below would pass
    // without checking much.
    EXPECT_GT(keys.size(), 40u) << "the templates' keys were found";
    for (const auto& [file, key] : keys) {
        const auto en = values["English"].find(key);
        const auto ru = values["Russian"].find(key);
        // These are ASSERTs because the iterators are dereferenced below; the first missing key
        // therefore ends the test.
        ASSERT_NE(en, values["English"].end()) << file << ": no English text for '" << key << "'";
        ASSERT_NE(ru, values["Russian"].end()) << file << ": no Russian text for '" << key << "'";
        EXPECT_TRUE(en->second != ru->second || MayReadTheSame(en->second))
            << file << ": '" << key << "' reads '" << en->second << "' in Russian too";
    }
}

}  // namespace
}  // namespace game
