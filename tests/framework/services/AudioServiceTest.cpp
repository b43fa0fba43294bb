// Mixer volumes: the decibel scale of a 0-to-1 request, the stored decibels across a restart,
// and a request for a group the settings do not control.
#include "framework/services/AudioService.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/LogKind.h"
#include "engine/scene/Resources.h"
#include "tests/framework/services/ServicesTestContainer.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::servicestest {
namespace {

class AudioServiceTest : public ::testing::Test {
protected:
    // Plays a game start. The old container goes first, and the new one is built on the same
    // engine, whose preferences and mixer carry over. The returned reference belongs to the
    // container and dangles after the next Start.
    IAudioService& Start() {
        _container.reset();
        _container = std::make_unique<ServicesTestContainer>(*_engine);
        auto& service = _container->Add<IAudioService>(std::make_unique<AudioService>());
        _container->Setup();
        return service;
    }

    // 99 lies above the scale's top of 0 dB, so a missing parameter or key fails the comparisons
    // instead of passing as a real level.
    float Level(const char* parameter) { return Mixer().GetFloat(parameter).value_or(99.0f); }
    float Stored(const char* key) { return _engine->Prefs().GetFloat(key, 99.0f); }
    engine::AudioMixer& Mixer() {
        return *engine::Resources::Current().Load<engine::AudioMixer>("AudioServiceTest/Mixer");
    }

    testing::FrameworkTestEngine _engine;
    engine::testing::ConsoleCapture _console;
    std::unique_ptr<ServicesTestContainer> _container;
};

TEST_F(AudioServiceTest, AFreshStartAppliesAndStoresTheDefaults) {
    Start();
    EXPECT_EQ(Level("Master"), 0.0f);
    EXPECT_EQ(Level("Music"), -10.0f);
    EXPECT_EQ(Level("SoundFx"), -5.0f);
    EXPECT_EQ(Stored("AudioSettingsMaster"), 0.0f);
    EXPECT_EQ(Stored("AudioSettingsMusic"), -10.0f);
    EXPECT_EQ(Stored("AudioSettingsSoundFx"), -5.0f);
    EXPECT_EQ(_console.Count(engine::LogKind::Error), 0);
}

TEST_F(AudioServiceTest, VolumesMapOntoTheDecibelScaleAndAreStoredAsDecibels) {
    struct Case {
        float volume;
        float decibels;
        const char* debug;
    };
    // The rows fit 60 * volume - 60 on the volume clamped to 0..1: 0.25 gives 15 - 60 = -45, and 2
    // counts as 1 and gives 0. Exactly 0 is a case of its own at -80, while -1 is clamped and
    // lands on -60.
    const Case cases[] = {
        {0.0f, -80.0f, "Change audio 'Music', value '0'"},
        {0.5f, -30.0f, "Change audio 'Music', value '0.5'"},
        {1.0f, 0.0f, "Change audio 'Music', value '1'"},
        {2.0f, 0.0f, "Change audio 'Music', value '2'"},
        {-1.0f, -60.0f, "Change audio 'Music', value '-1'"},
        {0.25f, -45.0f, "Change audio 'Music', value '0.25'"},
    };
    IAudioService& audio = Start();
    for (const Case& c : cases) {
        _console.Clear();
        audio.ChangeAudio(AudioMixerType::Music, c.volume);
        EXPECT_FLOAT_EQ(Level("Music"), c.decibels) << c.volume;
        EXPECT_FLOAT_EQ(Stored("AudioSettingsMusic"), c.decibels) << c.volume;
        EXPECT_TRUE(_console.Contains(c.debug)) << c.volume;
        // Both -80 and -60 have to read back as volume 0, hence the comparison with the clamped
        // request. The tolerance absorbs the rounding on the way through decibels and back.
        EXPECT_NEAR(audio.GetAudio(AudioMixerType::Music), std::clamp(c.volume, 0.0f, 1.0f), 1e-6f)
            << "the settings' slider shows back the volume " << c.volume << " set";
    }
}

TEST_F(AudioServiceTest, ARestartRestoresTheExactLevel) {
    Start().ChangeAudio(AudioMixerType::SoundFx, 0.37f);
    const float level = Level("SoundFx");
    // Moves the mixer off the level, so that only the second start's read of the stored decibels
    // can bring it back.
    Mixer().SetFloat("SoundFx", 0.0f);
    Start();
    EXPECT_EQ(Level("SoundFx"), level);
}

TEST_F(AudioServiceTest, AGroupWithoutAnEntryChangesAndStoresNothing) {
    IAudioService& audio = Start();
    _console.Clear();
    // Volume 0 would show as -80 wherever it was applied by mistake, so the 0 dB levels below
    // prove that neither group was touched.
    audio.ChangeAudio(AudioMixerType::UI, 0.0f);
    const auto lines = Texts(_console);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(_console.Count(engine::LogKind::Error), 1);
    EXPECT_EQ(lines[0],
              "No 'MixerData' entry for 'UI'. Correct the settings file 'Norix/AudioSettings'");
    EXPECT_EQ(Level("Master"), 0.0f) << "Master is not silenced";
    EXPECT_EQ(Level("UI"), 0.0f);
    EXPECT_FALSE(_engine->Prefs().HasKey("AudioSettingsUI"));
    EXPECT_EQ(Stored("AudioSettingsMaster"), 0.0f);
}

}  // namespace
}  // namespace norix::servicestest
