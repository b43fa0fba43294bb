// The sound sliders of the settings tab: each shows its mixer group's volume when the tab opens,
// and dragging one sets that group (and no other) through the audio service, which stores it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/EnumNames.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Slider.h"
#include "framework/services/IAudioService.h"
#include "game/ui/SoundSettings.h"
#include "tests/game/ui/MenuGame.h"

namespace game {
namespace {

using testing::MenuGame;

// Boots one menu and compares three views of a group's volume: the slider on screen, the value the
// audio service reports and the raw parameter of the mixer. Row builds a slider's path from the
// enum's own name, while Level asks the mixer directly, so a drag has to reach the mixer itself
// and not just the service. The order counts: a volume is set before the tab opens, and levels are
// read before the drag and again one frame after it.
std::string Row(norix::AudioMixerType group) {
    return "Content/Settings/Sound/" + std::string(engine::EnumToString(group)) + "/Slider";
}

// A missing mixer or parameter reads as 1000. If Music were missing, the drag check would compare
// 1000 with 1000 - 3 and fail.
float Level(std::string_view parameter) {
    auto* mixer = engine::Resources::Current().Load<engine::AudioMixer>("Audio/MainMixer");
    return mixer != nullptr ? mixer->GetFloat(parameter).value_or(1000.0f) : 1000.0f;
}

TEST(SoundSettings, EachSliderShowsItsGroupAndADragSetsThatGroupAlone) {
    MenuGame menu;
    menu.Boot();
    auto* audio = menu.Get<norix::IAudioService>();
    ASSERT_NE(audio, nullptr);
    audio->ChangeAudio(norix::AudioMixerType::SoundFx, 0.4f);
    ASSERT_TRUE(menu.ClickMenu("Tabs/Settings"));
    for (const norix::AudioMixerType group : SoundSettings::kGroups) {
        SCOPED_TRACE(engine::EnumToString(group));
        auto* slider = menu.Menu<engine::ui::Slider>(Row(group));
        ASSERT_NE(slider, nullptr) << "a slider for every group";
        EXPECT_NEAR(slider->GetValue(), audio->GetAudio(group), 1e-5f);
    }
    // The loop compares slider and service with each other; this pins both to the 0.4 set before
    // the tab opened.
    EXPECT_NEAR(menu.Menu<engine::ui::Slider>(Row(norix::AudioMixerType::SoundFx))->GetValue(),
                0.4f, 1e-5f);

    const float master = Level("Master");
    const float effects = Level("SoundFx");
    const float before = Level("Music");
    // Dragged to the left: quieter music.
    ASSERT_TRUE(menu.Ui().Drag(std::string(testing::kMenu) + Row(norix::AudioMixerType::Music),
                               {-150.0f, 0.0f}));
    menu.Game().Frames(1);
    const float after = Level("Music");
    EXPECT_LT(after, before - 3.0f) << "the music is turned down";
    EXPECT_NEAR(menu.Menu<engine::ui::Slider>(Row(norix::AudioMixerType::Music))->GetValue(),
                audio->GetAudio(norix::AudioMixerType::Music), 1e-5f);
    EXPECT_EQ(Level("Master"), master) << "the other groups stay";
    EXPECT_EQ(Level("SoundFx"), effects);
    // The stored number is the mixer's level, not the slider's value, and an absent entry would
    // read as 1000.
    EXPECT_FLOAT_EQ(menu.Game().Engine().Prefs().GetFloat("AudioSettingsMusic", 1000.0f), after)
        << "and it is stored for the next run";

    // Back and forth: the slider reads the group again.
    audio->ChangeAudio(norix::AudioMixerType::Music, 0.0f);
    // The change above came from the service, not the slider, so the tab is left and reopened
    // before the slider is read.
    ASSERT_TRUE(menu.ClickMenu("Tabs/Missions"));
    ASSERT_TRUE(menu.ClickMenu("Tabs/Settings"));
    EXPECT_EQ(menu.Menu<engine::ui::Slider>(Row(norix::AudioMixerType::Music))->GetValue(), 0.0f);
}

}  // namespace
}  // namespace game
