/*
 * Tests the mixer that scales sound by group. Volumes are set in decibels through exposed
 * parameters, and a group's chain gain is its own gain multiplied by those of its parents. Most
 * tests load the real Audio/MainMixer through a fresh engine; one writes a broken mixer file of
 * its own. References by path are checked against the groups of the same loaded mixer, so pointer
 * equality shows that both routes reach one object.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/AudioMixerGroupRef.h"
#include "engine/audio/Decibels.h"
#include "engine/scene/Resources.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/ConsoleCapture.h"

namespace engine {
namespace {

using testing::AudioTestEngine;

// Throws because ASSERT_* can only be used in functions that return void; GoogleTest reports the
// exception as a failure of the calling test.
AudioMixer& MainMixer(AudioTestEngine& engine) {
    auto* mixer = engine->GetResources().Load<AudioMixer>("Audio/MainMixer");
    if (mixer == nullptr) {
        throw std::runtime_error("Audio/MainMixer did not load");
    }
    return *mixer;
}

TEST(AudioMixer, DecibelsBecomeGainsMultipliedAlongTheGroupChain) {
    struct Case {
        float master;
        float music;
        float musicChainGain;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Gain is 10^(dB / 20) and decibels add up along the chain: -10 under -10 is -20 dB, or 0.1,
    // and -6.0206 twice is -12.04 dB, or 0.25. NaN counts as silence.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f},
        {0.0f, -6.0206f, 0.5f},
        {-20.0f, 0.0f, 0.1f},
        {-6.0206f, -6.0206f, 0.25f},
        {-10.0f, -10.0f, 0.1f},
        {0.0f, -80.0f, 0.0f},   // the bottom of the scale is silence, not 0.0001
        {-80.0f, 0.0f, 0.0f},   // a silent master silences every group under it
        {0.0f, -200.0f, 0.0f},  // clamped to -80
        {0.0f, 40.0f, 10.0f},   // clamped to +20
        {0.0f, nan, 0.0f},
    };
    AudioTestEngine engine;
    AudioMixer& mixer = MainMixer(engine);
    AudioMixerGroup* music = mixer.FindGroup("Music");
    AudioMixerGroup* sfx = mixer.FindGroup("SoundFx");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(sfx, nullptr);
    // One mixer serves all cases, so each case sets both parameters and nothing carries over from
    // the case before.
    for (const Case& c : cases) {
        ASSERT_TRUE(mixer.SetFloat("Master", c.master));
        ASSERT_TRUE(mixer.SetFloat("Music", c.music));
        EXPECT_NEAR(music->ChainGain(), c.musicChainGain, 1e-4f)
            << "Master " << c.master << " dB, Music " << c.music << " dB";
        EXPECT_NEAR(sfx->ChainGain(), DecibelsToGain(c.master), 1e-6f)
            << "a sibling only feels the master";
    }
}

TEST(AudioMixer, OnlyExposedParametersCanBeSetAndRead) {
    AudioTestEngine engine;
    AudioMixer& mixer = MainMixer(engine);
    // The version is read from the class, not from one mixer. It must be taken before the refused
    // call, as the checks compare against it and a successful change has to raise it.
    const auto version = AudioMixer::Version();
    EXPECT_FALSE(mixer.SetFloat("Voice", -10.0f));
    EXPECT_EQ(AudioMixer::Version(), version) << "a refused change changes nothing";
    EXPECT_EQ(mixer.GetFloat("Voice"), std::nullopt);
    EXPECT_TRUE(mixer.SetFloat("SoundFx", -5.0f));
    EXPECT_GT(AudioMixer::Version(), version);
    EXPECT_EQ(mixer.GetFloat("SoundFx"), -5.0f);
    // UI was not touched, so changing SoundFx must leave it at 0 dB.
    EXPECT_EQ(mixer.GetFloat("UI"), 0.0f);
}

TEST(AudioMixer, TheShippedMixerHasTheFourGroupsUnderMaster) {
    AudioTestEngine engine;
    AudioMixer& mixer = MainMixer(engine);
    ASSERT_NE(mixer.MasterGroup(), nullptr);
    EXPECT_EQ(mixer.MasterGroup()->Name(), "Master");
    for (const char* name : {"Master", "Music", "SoundFx", "UI"}) {
        EXPECT_EQ(mixer.GetFloat(name), 0.0f) << name << " is exposed at 0 dB";
        const AudioMixerGroup* group = mixer.FindGroup(name);
        ASSERT_NE(group, nullptr) << name;
        EXPECT_EQ(&group->Mixer(), &mixer);
        // Master is the root, so the parent check applies only to the other three.
        if (std::string(name) != "Master") {
            EXPECT_EQ(group->Parent(), mixer.MasterGroup()) << name;
        }
    }
}

TEST(AudioMixerGroupRef, APathNamesAMixerAndOneOfItsGroups) {
    AudioTestEngine engine;
    AudioMixer& mixer = MainMixer(engine);
    struct Case {
        const char* path;
        const char* group;  // null: none
    };
    // A path that names the mixer alone means its master group. The last two cases fail at
    // different steps: one finds the mixer but not the group, the other finds no mixer.
    const Case cases[] = {
        {"Audio/MainMixer/Music", "Music"}, {"Audio/MainMixer/UI", "UI"},
        {"Audio/MainMixer", "Master"},      {"Audio/MainMixer/Voice", nullptr},
        {"Audio/NoMixer/Music", nullptr},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps its error count apart from the others. Get() runs
        // twice before the count is read, so a failed lookup must be remembered too and not
        // reported again.
        testing::ConsoleCapture console;
        AudioMixerGroupRef ref{std::string(c.path)};
        AudioMixerGroup* group = ref.Get();
        EXPECT_EQ(ref.Get(), group) << "resolved once";
        if (c.group == nullptr) {
            EXPECT_EQ(group, nullptr) << c.path;
            EXPECT_EQ(console.Count(LogKind::Error), 1) << c.path << " is reported once";
        } else {
            EXPECT_EQ(group, mixer.FindGroup(c.group)) << c.path;
            EXPECT_EQ(console.Count(LogKind::Error), 0) << c.path;
        }
    }
    // A reference without a path gives null, like a failed one.
    EXPECT_EQ(AudioMixerGroupRef().Get(), nullptr);
}

TEST(AudioMixer, AGroupWithAnUnknownParentIsReportedAndStandsAlone) {
    // The folder is declared before the engine, so it is removed only after the engine that reads
    // from it is gone.
    testing::TempDir assets;
    testing::WriteBytes(assets / "Resources" / "Audio" / "Odd.json", [] {
        const std::string text = R"({"$type":"AudioMixer","groups":[{"name":"Master"},)"
                                 R"({"name":"Lost","parent":"Nowhere","volume":-6.0206}]})";
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }());
    AudioTestEngine engine(assets.Path());
    testing::ConsoleCapture console;
    auto* mixer = engine->GetResources().Load<AudioMixer>("Audio/Odd");
    ASSERT_NE(mixer, nullptr);
    AudioMixerGroup* lost = mixer->FindGroup("Lost");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->Parent(), nullptr);
    // Without a parent the chain is the group's own volume, and -6.0206 dB is a gain of 0.5.
    EXPECT_NEAR(lost->ChainGain(), 0.5f, 1e-4f);
    EXPECT_TRUE(console.Contains("unknown parent 'Nowhere'"));
}

}  // namespace
}  // namespace engine
