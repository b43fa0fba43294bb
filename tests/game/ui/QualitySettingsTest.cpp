// The graphics quality buttons of the menu's settings area: Medium is marked and in force on a
// first start, a press marks the preset, stores it in the preferences and puts it in force for
// the renderer at once, and the next start reads it back; stored text that names no preset
// gives Medium.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "game/core/IQualityService.h"
#include "game/services/QualityService.h"
#include "tests/game/ui/MenuGame.h"

namespace game {
namespace {

using testing::MenuGame;

// Puts Medium back, so no other test runs on another preset.
struct PresetGuard {
    ~PresetGuard() { engine::RenderQuality::Apply(engine::QualityLevel::Medium); }
};

constexpr std::array<const char*, 3> kButtons = {"Low", "Medium", "High"};

// Which of the Low, Medium and High marks show.
std::array<bool, 3> Marks(MenuGame& menu) {
    std::array<bool, 3> shown{};
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const auto* mark =
            menu.Menu(std::string("Content/Settings/Quality/") + kButtons[i] + "/Mark");
        shown[i] = mark != nullptr && mark->ActiveSelf();
    }
    return shown;
}

TEST(QualitySettings, AFirstStartIsOnMediumWithItsMark) {
    PresetGuard guard;
    MenuGame menu;
    menu.Boot();
    ASSERT_NE(menu.Get<IQualityService>(), nullptr);
    EXPECT_EQ(menu.Get<IQualityService>()->GetQuality(), engine::QualityLevel::Medium);
    ASSERT_TRUE(menu.ClickMenu("Tabs/Settings"));
    EXPECT_EQ(Marks(menu), (std::array{false, true, false}));
    EXPECT_EQ(engine::RenderSettings::Current().shadowResolution,
              engine::RenderQuality::Of(engine::QualityLevel::Medium).shadowResolution);
}

TEST(QualitySettings, APressedPresetIsStoredAppliedAndReadBackOnTheNextStart) {
    struct Case {
        const char* button;
        engine::QualityLevel level;
        std::array<bool, 3> marks;
    };
    const Case cases[] = {
        {"Low", engine::QualityLevel::Low, {true, false, false}},
        {"High", engine::QualityLevel::High, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        PresetGuard guard;
        const engine::RenderQuality preset = engine::RenderQuality::Of(c.level);
        std::string stored;
        {
            MenuGame menu;
            menu.Boot();
            ASSERT_TRUE(menu.ClickMenu("Tabs/Settings"));
            ASSERT_TRUE(menu.ClickMenu(std::string("Content/Settings/Quality/") + c.button));
            EXPECT_EQ(Marks(menu), c.marks) << "the mark moves at once";
            stored = menu.Game().Engine().Prefs().GetString(QualityService::kPrefsKey);
            EXPECT_EQ(stored, c.button);
            const engine::RenderSettings& now = engine::RenderSettings::Current();
            EXPECT_EQ(now.shadowResolution, preset.shadowResolution) << "in force at once";
            EXPECT_FLOAT_EQ(now.shadowDistance, preset.shadowDistance);
            EXPECT_EQ(now.terrainShadows, preset.terrainShadows);
            EXPECT_FLOAT_EQ(now.vegetationDensity, preset.vegetationDensity);
        }
        // Another run would start on Medium; the stored choice must bring the preset back.
        engine::RenderQuality::Apply(engine::QualityLevel::Medium);
        MenuGame next;
        next.Game().Engine().Prefs().SetString(QualityService::kPrefsKey, stored);
        next.Boot();
        EXPECT_EQ(next.Get<IQualityService>()->GetQuality(), c.level);
        EXPECT_EQ(engine::RenderQuality::Current(), c.level);
        EXPECT_EQ(engine::RenderSettings::Current().shadowResolution, preset.shadowResolution);
        ASSERT_TRUE(next.ClickMenu("Tabs/Settings"));
        EXPECT_EQ(Marks(next), c.marks);
    }
}

TEST(QualitySettings, StoredTextThatNamesNoPresetStartsOnMedium) {
    PresetGuard guard;
    engine::RenderQuality::Apply(engine::QualityLevel::High);
    MenuGame menu;
    menu.Game().Engine().Prefs().SetString(QualityService::kPrefsKey, "Ultra");
    menu.Boot();
    EXPECT_EQ(menu.Get<IQualityService>()->GetQuality(), engine::QualityLevel::Medium);
    EXPECT_EQ(engine::RenderQuality::Current(), engine::QualityLevel::Medium);
}

}  // namespace
}  // namespace game
