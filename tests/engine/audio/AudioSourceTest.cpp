/*
 * Checks audio sources in two ways: without a device, where a source only keeps time, and through
 * OpenAL's loopback device, where the mixed samples are measured. Most tests build a silent source
 * from a generated sine tone, start it and then run engine frames, since playback moves on with
 * them. In the loopback tests each render first runs one frame, so that changes to volume, group,
 * pause or position reach the mixer before samples are drawn. Levels are compared as RMS, often
 * after one discarded render. The time scale is shared by the whole program, so the test that
 * changes it puts it back.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/CommandLine.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/ConsoleCapture.h"

namespace engine {
namespace {

using testing::AudioTestEngine;

// A mono 440 Hz sine. The default rate keeps clips small where nothing is heard, 4000 frames for
// 0.5 s; the loopback tests pass their device's rate instead.
std::shared_ptr<AudioClip> Tone(float seconds, int rate = 8000) {
    const auto samples = testing::Sine(440.0f, seconds, rate);
    return AudioClip::FromSamples("Tone", samples, 1, rate);
}

// A source that does not start by itself, on a new object.
AudioSource& NewSource(std::shared_ptr<AudioClip> clip, std::string name = "Speaker") {
    GameObject& object = GameObject::Create(std::move(name));
    // Must come before AddComponent: a source plays on awake by default, so the object stays
    // inactive until that is switched off and the clip is set.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(std::move(clip));
    object.SetActive(true);
    return source;
}

TEST(AudioModule, AHeadlessRunOpensNoDeviceAndSaysSoOnce) {
    // Made before the engine, because the line it looks for is written while the engine starts.
    testing::ConsoleCapture console;
    AudioTestEngine engine;
    AudioModule* module = AudioModule::Current();
    ASSERT_NE(module, nullptr);
    EXPECT_FALSE(module->HasDevice());
    // Counts every line with the audio prefix, so a second message of any wording fails the test
    // too, not just a repeat of the expected one.
    int lines = 0;
    for (const auto& line : console.Lines()) {
        lines += line.text.starts_with("Audio:") ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(console.Contains("Audio: no sound device (headless run)"));
}

TEST(AudioModule, MuteIsAnOptionOfTheCommandLine) {
    const std::array<std::string_view, 1> args{"--mute"};
    const CommandLine parsed = CommandLine::Parse(args);
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_TRUE(parsed.options.mute);
    EXPECT_FALSE(CommandLine::Parse({}).options.mute);
    EXPECT_NE(CommandLine::Usage().find("--mute"), std::string::npos);
}

TEST(AudioSource, WithoutADeviceKeepsTimeAsIfItWereHeard) {
    struct Case {
        const char* what;
        bool loop;
        float pitch;
        float timeScale;
        float runFor;  // seconds of frames after Play; the clip lasts 0.5 s
        bool playing;
    };
    // Whether a source has ended follows from run time times pitch against the 0.5 s clip: 0.3 s
    // at pitch 2 covers 0.6 s, so it is over, while 0.9 s at pitch 0.5 covers only 0.45 s and
    // still plays. The last row stops the game clock altogether, yet the clip ends as usual.
    const Case cases[] = {
        {"before the end", false, 1.0f, 1.0f, 0.45f, true},
        {"after the end", false, 1.0f, 1.0f, 0.55f, false},
        {"looping", true, 1.0f, 1.0f, 2.0f, true},
        {"double pitch ends at half time", false, 2.0f, 1.0f, 0.3f, false},
        {"half pitch lasts twice as long", false, 0.5f, 1.0f, 0.9f, true},
        {"the game clock does not slow sound", false, 1.0f, 0.0f, 0.55f, false},
    };
    for (const Case& c : cases) {
        AudioTestEngine engine;
        AudioSource& source = NewSource(Tone(0.5f));
        source.SetLoop(c.loop);
        source.SetPitch(c.pitch);
        Time::SetTimeScale(c.timeScale);
        source.Play();
        EXPECT_TRUE(source.IsPlaying()) << c.what;
        // Turns seconds into frames of 0.01 s. Adding 0.5 rounds to the nearest, as a product that
        // falls just below 55 would otherwise be cut to 54 frames.
        engine.Frames(static_cast<int>(c.runFor * 100.0f + 0.5f), 0.01f);
        EXPECT_EQ(source.IsPlaying(), c.playing) << c.what;
        // The scale is static and outlives this engine; left at 0 it would carry over into the
        // tests that follow.
        Time::SetTimeScale(1.0f);
    }
}

TEST(AudioSource, PlaysOnAwakeStopsAndIgnoresPlayWithoutAClip) {
    AudioTestEngine engine;
    GameObject& object = GameObject::Create("Music");
    object.SetActive(false);
    auto& music = object.AddComponent<AudioSource>();
    music.SetClip(Tone(1.0f));
    music.SetLoop(true);
    EXPECT_FALSE(music.IsPlaying()) << "an inactive object plays nothing";
    object.SetActive(true);
    EXPECT_TRUE(music.IsPlaying()) << "play on awake";
    engine.Frames(10);
    EXPECT_GT(music.Time(), 0.0f);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    // Stop also rewinds, unlike the pause, which keeps the place in the clip.
    EXPECT_EQ(music.Time(), 0.0f);
    music.Play();
    object.SetActive(false);
    EXPECT_FALSE(music.IsPlaying()) << "deactivating stops it";
    // Play is asked for while the object is still inactive, and has to be refused.
    music.Play();
    EXPECT_FALSE(music.IsPlaying()) << "a disabled source refuses to play";

    AudioSource& silent = NewSource(nullptr);
    silent.Play();
    EXPECT_FALSE(silent.IsPlaying());
}

TEST(AudioSource, ItsGainIsItsVolumeTimesItsGroupChain) {
    AudioTestEngine engine;
    AudioSource& source = NewSource(Tone(1.0f));
    source.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(source.EffectiveGain(), 0.5f) << "no group: the volume alone";
    source.SetOutputAudioMixerGroup(AudioMixerGroupRef(std::string("Audio/MainMixer/SoundFx")));
    auto* mixer = engine->GetResources().Load<AudioMixer>("Audio/MainMixer");
    ASSERT_NE(mixer, nullptr);
    // A level in decibels becomes a factor of 10^(dB/20): -6.0206 dB is 0.5 and -20 dB is 0.1.
    // SoundFx sits under Master, so both apply along with the volume: 0.5 * 0.5 * 0.1 = 0.025.
    mixer->SetFloat("SoundFx", -6.0206f);
    mixer->SetFloat("Master", -20.0f);
    EXPECT_NEAR(source.EffectiveGain(), 0.5f * 0.5f * 0.1f, 1e-5f);
    // With the volume held to 1 just the groups remain, 0.5 * 0.1 = 0.05; unclamped it would be
    // 0.15.
    source.SetVolume(3.0f);
    EXPECT_NEAR(source.EffectiveGain(), 0.05f, 1e-5f) << "volume stops at 1";
}

TEST(AudioSource, IsReadWrittenAndClonedThroughTheTypeRegistry) {
    testing::TempDir assets;
    // Four samples, so the frame count checked below shows that this very file was loaded.
    testing::WriteBytes(assets / "Resources" / "Sounds" / "Beep.wav",
                        testing::WavBytes(1, 1, 8000, 16, testing::Pcm16({1, 2, 3, 4})));
    std::filesystem::copy(std::filesystem::path(SORTIE_REAL_ASSETS) / "Resources" / "Audio",
                          assets / "Resources" / "Audio");
    AudioTestEngine engine(assets.Path());
    const TypeInfo* info = TypeRegistry::Find("AudioSource");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(TypeRegistry::Find("AudioListener"), nullptr);
    ASSERT_NE(TypeRegistry::Find("AudioMixer"), nullptr);

    auto object = info->create();
    // The cast to a reference throws if the registry created another type, so the test fails here
    // and not on a null pointer.
    auto& source = dynamic_cast<AudioSource&>(*object);
    const nlohmann::json file = {
        {"_clip", "Sounds/Beep"}, {"_outputAudioMixerGroup", "Audio/MainMixer/UI"},
        {"_playOnAwake", false},  {"_loop", true},
        {"_volume", 0.25},        {"_pitch", 1.5},
        {"_spatial", true}};
    JsonReadContext read;
    info->read(source, file, read);
    // Reading may put work off in the context; it is run before the clip and the group are looked
    // at.
    read.RunDeferred();
    ASSERT_NE(source.Clip(), nullptr);
    EXPECT_EQ(source.Clip()->Frames(), 4u);
    auto* mixer = engine->GetResources().Load<AudioMixer>("Audio/MainMixer");
    // Compares addresses: the source must refer to the group inside the same loaded mixer, not to
    // an equal copy.
    EXPECT_EQ(source.OutputAudioMixerGroup().Get(), mixer->FindGroup("UI"));
    EXPECT_TRUE(source.Loop());
    EXPECT_FALSE(source.PlayOnAwake());
    EXPECT_FLOAT_EQ(source.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(source.Pitch(), 1.5f);
    EXPECT_TRUE(source.Spatial());

    nlohmann::json written;
    JsonWriteContext write;
    info->write(source, written, write);
    // Assets are written back as the paths they were read from, so a saved file can be read again.
    EXPECT_EQ(written["_clip"], "Sounds/Beep");
    EXPECT_EQ(written["_outputAudioMixerGroup"], "Audio/MainMixer/UI");

    auto copy = info->create();
    CloneContext clone;
    info->clone(source, *copy, clone);
    auto& twin = dynamic_cast<AudioSource&>(*copy);
    EXPECT_EQ(twin.Clip(), source.Clip()) << "the clip is shared, not copied";
    EXPECT_EQ(twin.OutputAudioMixerGroup().Get(), source.OutputAudioMixerGroup().Get());
    EXPECT_TRUE(twin.Loop());
}

// Real playback into memory through OpenAL's loopback device.
class LoopbackTest : public ::testing::Test {
protected:
    static constexpr int kRate = 22050;

    // Runs after `_engine` is built, so the current module is that engine's. GoogleTest leaves out
    // the test body after a skip or a fatal failure here, so tests can use `_module` without
    // checking it.
    void SetUp() override {
        _module = AudioModule::Current();
        ASSERT_NE(_module, nullptr);
        if (!_module->UseLoopbackDevice(kRate)) {
            GTEST_SKIP() << "this OpenAL has no loopback device";
        }
    }
    // Lets the module apply changes, then renders a tenth of a second.
    std::vector<float> Render() {
        // The frame has to come first: samples drawn before it would still be mixed with the old
        // settings. At 22050 Hz a tenth of a second is 2205 frames, or 4410 interleaved samples.
        _engine.Frames(1);
        std::vector<float> stereo(kRate / 10 * 2);
        _module->RenderLoopback(stereo);
        return stereo;
    }

    AudioTestEngine _engine;
    AudioModule* _module = nullptr;
};

TEST_F(LoopbackTest, PlaysAtTheGainOfItsVolumeAndGroupAndStops) {
    AudioSource& source = NewSource(Tone(5.0f, kRate));
    source.SetOutputAudioMixerGroup(AudioMixerGroupRef(std::string("Audio/MainMixer/SoundFx")));
    auto* mixer = _engine->GetResources().Load<AudioMixer>("Audio/MainMixer");
    ASSERT_NE(mixer, nullptr);
    EXPECT_LT(testing::Rms(Render()), 1e-6f) << "nothing before Play";
    source.Play();
    Render();  // the voice settles in
    // The reference for the ratios below, which makes them independent of how loud the device
    // mixes a centred source.
    const float full = testing::Rms(Render());
    EXPECT_GT(full, 0.05f);
    source.SetVolume(0.5f);
    Render();
    EXPECT_NEAR(testing::Rms(Render()) / full, 0.5f, 0.05f);
    mixer->SetFloat("SoundFx", -80.0f);
    Render();
    EXPECT_LT(testing::Rms(Render()), 1e-4f) << "a silent group silences its sources";
    mixer->SetFloat("SoundFx", 0.0f);
    // The group is back at 0 dB, so volume and master alone count: 0.5 * 0.5 = 0.25 of the full
    // level.
    mixer->SetFloat("Master", -6.0206f);
    Render();
    EXPECT_NEAR(testing::Rms(Render()) / full, 0.25f, 0.03f) << "volume 0.5 under a -6 dB master";
    // Only 0.8 s of the 5 s clip has been rendered, so the silence that follows comes from Stop
    // and not from the clip's end.
    source.Stop();
    Render();
    EXPECT_LT(testing::Rms(Render()), 1e-6f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(LoopbackTest, AClipThatEndsStopsPlaying) {
    AudioSource& source = NewSource(Tone(0.15f, kRate));
    source.Play();
    Render();
    EXPECT_TRUE(source.IsPlaying());
    // The clip's 0.15 s run out during this render; the further ones give the module frames in
    // which to notice it.
    Render();
    Render();
    Render();
    EXPECT_FALSE(source.IsPlaying()) << "the device played it to its end";
}

TEST_F(LoopbackTest, ThePauseHoldsWorldSoundsWhereTheyAreAndLetsInterfaceSoundsPlay) {
    AudioSource& motor = NewSource(Tone(5.0f, kRate), "Motor");
    AudioSource& click = NewSource(Tone(5.0f, kRate), "Click");
    click.SetIgnorePause(true);
    click.SetVolume(0.0f);
    motor.Play();
    Render();
    EXPECT_GT(testing::Rms(Render()), 0.05f);

    _module->SetPaused(true);
    Render();
    // Read one render after the pause was set, once it has taken effect. Two more renders follow
    // before the time is compared, so a source that crept on would be caught.
    const float heldAt = motor.Time();
    EXPECT_LT(testing::Rms(Render()), 1e-4f) << "a paused motor is not heard";
    Render();
    EXPECT_TRUE(motor.IsHeld());
    EXPECT_TRUE(motor.IsPlaying()) << "held, not stopped";
    EXPECT_FLOAT_EQ(motor.Time(), heldAt) << "a held source keeps its place in the clip";

    click.SetVolume(1.0f);
    click.Play();
    Render();
    EXPECT_GT(testing::Rms(Render()), 0.05f) << "an interface sound plays through the pause";
    click.Stop();

    AudioSource& late = NewSource(Tone(5.0f, kRate), "Late");
    late.Play();
    Render();
    EXPECT_LT(testing::Rms(Render()), 1e-4f) << "a world sound started under the pause waits";

    _module->SetPaused(false);
    // Stopped before the next frame runs, so the sound measured below can only be the motor's.
    late.Stop();
    Render();
    EXPECT_GT(testing::Rms(Render()), 0.05f) << "the motor goes on after the pause";
    EXPECT_FALSE(motor.IsHeld());
    EXPECT_GT(motor.Time(), heldAt);
}

TEST_F(LoopbackTest, ASpatialSourceOnTheRightIsLouderOnTheRight) {
    GameObject& ears = GameObject::Create("Ears");
    ears.AddComponent<AudioListener>();
    ears.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    AudioSource& source = NewSource(Tone(5.0f, kRate));
    source.SetSpatial(true);
    source.SetLoop(true);
    source.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});  // x is right, z is forward
    source.Play();
    Render();
    const auto stereo = Render();
    // The arguments after the samples pick the channel: start at 1 and step by 2 for the right
    // ear, start at 0 for the left.
    EXPECT_GT(testing::Rms(stereo, 1, 2), 1.5f * testing::Rms(stereo, 0, 2));

    // Only the listener turns. Its right now points along -x, so the unmoved source at x = 3 is on
    // its left and the comparison is reversed.
    ears.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // turned round
    Render();
    const auto turned = Render();
    EXPECT_GT(testing::Rms(turned, 0, 2), 1.5f * testing::Rms(turned, 1, 2));
}

}  // namespace
}  // namespace engine
