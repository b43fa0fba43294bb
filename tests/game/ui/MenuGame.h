#pragma once
// The whole game booted headless with its real menu and difficulty windows (the booted game of
// the service tests swaps them for a recording window), in a chosen language and screen size,
// with the UI test driver to press its widgets by path.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/testing/UiTestDriver.h"
#include "engine/ui/Text.h"
#include "tests/game/support/BootedGame.h"

namespace game::testing {

inline constexpr std::string_view kMenu = "UICanvas/MenuWindow/";
inline constexpr std::string_view kDifficulty = "UICanvas/GameDifficultyWindow/";

// The screen of one test; the next test finds the default 1920 x 1080 again.
class ScreenSize {
public:
    ScreenSize(int width, int height) { engine::Screen::SetSize(width, height); }
    ~ScreenSize() { engine::Screen::SetSize(1920, 1080); }
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;
};

inline void RestoreRealWindows(const std::filesystem::path& assets) {
    const auto windows = assets / "Resources" / "Services" / "WindowStaticData";
    std::filesystem::remove_all(windows);
    std::filesystem::copy(RealAssets() / "Resources" / "Services" / "WindowStaticData", windows);
}

class MenuGame {
public:
    // `language` is the stored choice the localization service starts with.
    explicit MenuGame(std::string_view language = "English", const AssetsEdit& edit = {})
        : _game([&edit](const std::filesystem::path& assets) {
              RestoreRealWindows(assets);
              if (edit) {
                  edit(assets);
              }
          }),
          _ui(_game.Engine()) {
        _game.Engine().Prefs().SetString("LocalizationSettings", language);
    }

    // Boots into the menu and lets the missions area build its cards.
    void Boot() {
        _game.Boot();
        _game.Frames(2);
    }

    BootedGame& Game() { return _game; }
    engine::testing::UiTestDriver& Ui() { return _ui; }

    template <class TService>
    TService* Get() const {
        return _game.Get<TService>();
    }

    engine::GameObject* Menu(std::string_view path) const {
        return _ui.Find(std::string(kMenu) + std::string(path));
    }
    template <class T>
    T* Menu(std::string_view path) const {
        return _ui.Find<T>(std::string(kMenu) + std::string(path));
    }
    engine::GameObject* Difficulty(std::string_view path) const {
        return _ui.Find(std::string(kDifficulty) + std::string(path));
    }

    // Presses a widget of the menu, then lets a frame pass for what it started.
    bool ClickMenu(std::string_view path) { return Click(std::string(kMenu) + std::string(path)); }
    bool ClickDifficulty(std::string_view path) {
        return Click(std::string(kDifficulty) + std::string(path));
    }

    std::string MenuText(std::string_view path) const {
        return _ui.LabelText(std::string(kMenu) + std::string(path)).value_or("<no label>");
    }
    std::string DifficultyText(std::string_view path) const {
        return _ui.LabelText(std::string(kDifficulty) + std::string(path)).value_or("<no label>");
    }

    // The names of the children of the object at `path`, in order.
    std::vector<std::string> ChildNames(std::string_view path) const {
        std::vector<std::string> names;
        if (const engine::GameObject* parent = _ui.Find(path)) {
            for (const engine::Transform* child : parent->GetTransform().Children()) {
                names.push_back(child->GetGameObject().GetName());
            }
        }
        return names;
    }

    static constexpr std::string_view kCards = "Content/Missions/Viewport/Cards/";

private:
    bool Click(const std::string& path) {
        const bool placed = _ui.Click(path);
        _game.Frames(1);
        return placed;
    }

    BootedGame _game;
    engine::testing::UiTestDriver _ui;
};

}  // namespace game::testing
