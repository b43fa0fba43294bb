// The game's own recording of its mix (--audio-out): the pilot flies DevPolygon headless with
// the mix going to a WAV file, and the file is measured: it is not silent, the motors' loudness
// follows the throttle, the hit bangs at its frame, and a muted mixer group takes its share away.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/EnumNames.h"
#include "framework/services/IAudioService.h"
#include "game/autoplay/AutoplayPilot.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/drones/AudioController.h"
#include "game/drones/StrikeDrone.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/e2e/support/MissionPilot.h"
#include "tests/e2e/support/PlayedGame.h"
#include "tests/support/TempDir.h"

namespace game::e2e {
namespace {

constexpr int kRate = 48000;
constexpr float kFrame = 1.0f / 120.0f;  // the program's headless frame

struct FrameNote {
    std::size_t sample = 0;  // where the frame's sound begins in the file
    bool flying = false;     // a strike drone with working motors is up
    float effort = 0.0f;     // its motors' effort from the throttle, 0..1
};

struct Soundtrack {
    std::vector<float> mono;  // both channels' mean
    std::vector<FrameNote> frames;
    std::vector<std::size_t> hits;  // the sample of each frame a hit fell in
    std::uint64_t framesWritten = 0;
    std::size_t start = 0;  // where the pilot took over, after the boot (and the mute)
    double seconds = 0.0;   // game time stepped while recording
};

// Plays from the menu until `after` seconds past the first hit, recording the mix; `muted`
// is silenced through the audio service (as the settings' slider at 0 does) before it starts.
Soundtrack Record(std::optional<norix::AudioMixerType> muted, double after = 1.5) {
    engine::testing::TempDir dir;
    const std::filesystem::path file = dir.Path() / "mix.wav";
    Soundtrack track;
    {
        engine::EngineOptions options = PlayedGameOptions();
        options.audioOut = file;  // with --mute as well: the file still gets the mix
        PlayedGame game(options);
        EXPECT_TRUE(game.Boot());
        if (muted) {
            game.Get<norix::IAudioService>()->ChangeAudio(*muted, 0.0f);
        }
        engine::AudioModule* audio = engine::AudioModule::Current();
        EXPECT_TRUE(audio != nullptr && audio->IsRecording());
        if (audio == nullptr) {
            return track;
        }
        game.SetFrameLengths({kFrame});
        AutoplayPilot pilot(game.Engine(),
                            {{"DevPolygon", GameDifficultyId::Easy, AutoplayGoal::Win}});
        game.Engine().Loop().AddSystem(pilot);
        IDroneSpawnerService* spawner = nullptr;
        engine::Subscription destroyed;
        const std::uint64_t start = audio->RecordedFrames();
        track.start = start;
        for (int frame = 0; frame < 120 * 90 && !pilot.Finished(); ++frame) {
            if (auto* now = game.Get<IDroneSpawnerService>(); now != spawner) {
                spawner = now;
                destroyed.Reset();
                if (spawner != nullptr) {
                    destroyed =
                        spawner->OnStrikeDroneDestroyed().Subscribe([&](glm::vec3, EnemyId enemy) {
                            if (enemy != EnemyId::None) {
                                track.hits.push_back(audio->RecordedFrames());
                            }
                        });
                }
            }
            FrameNote note{audio->RecordedFrames()};
            auto* drone = spawner != nullptr ? dynamic_cast<StrikeDrone*>(spawner->GetStrikeDrone())
                                             : nullptr;
            if (drone != nullptr && drone->HasMovement()) {
                note.flying = true;
                note.effort = AudioController::EffortOf(drone->Throttle());
            }
            track.frames.push_back(note);
            game.Step();
            track.seconds += kFrame;
            if (!track.hits.empty() && note.sample > track.hits.front() + after * kRate) {
                break;
            }
        }
        destroyed.Reset();
        game.Engine().Loop().RemoveSystem(pilot);
        track.framesWritten = audio->RecordedFrames();
        track.seconds += static_cast<double>(start) / kRate;  // the boot, before the pilot
    }  // the engine goes: the file is finished
    const auto clip = engine::AudioClip::LoadFile(file, "mix");
    EXPECT_NE(clip, nullptr) << "the recording reads back as a WAV file";
    if (clip == nullptr) {
        return track;
    }
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), kRate);
    const auto samples = clip->Samples();
    track.mono.resize(clip->Frames());
    for (std::size_t i = 0; i < track.mono.size(); ++i) {
        track.mono[i] = (samples[2 * i] + samples[2 * i + 1]) / (2.0f * 32768.0f);
    }
    return track;
}

float Rms(const std::vector<float>& x, std::size_t from, std::size_t to) {
    to = std::min(to, x.size());
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(x[i]) * x[i];
    }
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

float Peak(const std::vector<float>& x, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, x.size()); ++i) {
        peak = std::max(peak, std::abs(x[i]));
    }
    return peak;
}

const Soundtrack& Baseline() {
    static const Soundtrack track = Record(std::nullopt, 3.5);
    return track;
}

TEST(MissionSoundtrack, IsAsLongAsTheGameTimeAndNotSilent) {
    const Soundtrack& track = Baseline();
    ASSERT_FALSE(track.hits.empty()) << "the pilot hit something";
    EXPECT_EQ(track.mono.size(), track.framesWritten) << "every rendered sample is in the file";
    EXPECT_NEAR(static_cast<double>(track.mono.size()), track.seconds * kRate, 1.0)
        << "exactly the samples of the game time stepped";
    EXPECT_GT(Rms(track.mono, 0, track.mono.size()), 0.005f) << "the mission is heard";
    EXPECT_LT(Peak(track.mono, 0, track.mono.size()), 0.999f) << "and does not clip";
}

TEST(MissionSoundtrack, TheHitBangsInItsFrame) {
    const Soundtrack& track = Baseline();
    ASSERT_FALSE(track.hits.empty());
    const std::size_t hit = track.hits.front();
    const std::size_t window = kRate / 50;  // 20 ms
    // The loudest 5 ms of the 200 ms around the hit.
    const std::size_t step = kRate / 200;
    std::size_t loudest = hit - kRate / 10;
    for (std::size_t i = loudest; i < hit + kRate / 10; i += step / 5) {
        if (Rms(track.mono, i, i + step) > Rms(track.mono, loudest, loudest + step)) {
            loudest = i;
        }
    }
    EXPECT_LE(std::abs(static_cast<double>(loudest) - static_cast<double>(hit)), window)
        << "the bang peaks within 20 ms of the hit's frame (sample " << hit << ", peak at "
        << loudest << ")";
    EXPECT_GT(Rms(track.mono, loudest, loudest + step),
              2.5f * Rms(track.mono, hit - kRate / 2, hit))
        << "and stands out of the flight before it";
}

TEST(MissionSoundtrack, ADroneInTheAirIsLouderThanTheWaitBetweenDrones) {
    const Soundtrack& track = Baseline();
    // 100 ms windows, each all in flight or all without a drone, away from launches and ends.
    std::vector<float> flying;
    std::vector<float> waiting;
    constexpr std::size_t kFramesPerWindow = 12;
    constexpr std::size_t kMargin = 60;
    for (std::size_t f = kMargin; f + kFramesPerWindow + kMargin < track.frames.size();
         f += kFramesPerWindow) {
        int up = 0;
        for (std::size_t k = f - kMargin; k < f + kFramesPerWindow + kMargin; ++k) {
            up += track.frames[k].flying ? 1 : 0;
        }
        const float rms =
            Rms(track.mono, track.frames[f].sample, track.frames[f + kFramesPerWindow].sample);
        if (up == static_cast<int>(kFramesPerWindow + 2 * kMargin)) {
            flying.push_back(rms);
        } else if (up == 0 && track.frames[f].sample > track.hits.front() + kRate * 5 / 2) {
            waiting.push_back(rms);  // once the first bang and its far echo have died away
        }
    }
    ASSERT_GE(flying.size(), 10u) << "a drone flew for a second or more";
    ASSERT_GE(waiting.size(), 3u) << "and the scout waited for the next one";
    std::sort(flying.begin(), flying.end());
    std::sort(waiting.begin(), waiting.end());
    const float quietestFlight = flying[flying.size() / 10];
    const float loudestWait = waiting[waiting.size() * 9 / 10];
    EXPECT_GT(quietestFlight, 1.5f * loudestWait)
        << "the motors at full throttle are heard over the mission's quiet";
}

// Each group silenced through the audio service, as its slider at 0 does: what it carried
// goes from the recording, the rest stays.
TEST(MissionSoundtrack, AMutedMixerGroupTakesItsShareAway) {
    const Soundtrack& base = Baseline();
    ASSERT_FALSE(base.hits.empty());
    // In the mission before the first launch the music and the scout's world (hum, vehicles)
    // are heard; the hit's bang is the drone's.
    std::size_t firstFlight = 0;
    while (firstFlight < base.frames.size() && !base.frames[firstFlight].flying) {
        ++firstFlight;
    }
    ASSERT_LT(firstFlight, base.frames.size());
    const std::size_t waitFrom = base.start + kRate / 5;
    const std::size_t waitTo = base.frames[firstFlight].sample - kRate / 5;
    ASSERT_GT(waitTo, waitFrom + kRate / 4) << "a quarter of a second or more before the launch";
    const std::size_t hit = base.hits.front();
    const auto energy = [&](const Soundtrack& t) {
        const float rms = Rms(t.mono, waitFrom, waitTo);
        return rms * rms;
    };
    const auto bang = [&](const Soundtrack& t) { return Peak(t.mono, hit, hit + kRate / 5); };
    const auto play = [&](norix::AudioMixerType muted) {
        Soundtrack track = Record(muted, 0.5);
        EXPECT_EQ(track.hits.empty() ? 0 : track.hits.front(), hit)
            << engine::EnumToString(muted) << " muted: the run is the same, sample for sample";
        return track;
    };
    const Soundtrack noMaster = play(norix::AudioMixerType::Master);
    const Soundtrack noMusic = play(norix::AudioMixerType::Music);
    const Soundtrack noEffects = play(norix::AudioMixerType::SoundFx);

    EXPECT_LT(Peak(noMaster.mono, base.start + kRate / 20, noMaster.mono.size()), 0.001f)
        << "without Master nothing is heard (once the mixer has faded out)";
    const float all = energy(base);
    const float music = all - energy(noMusic);
    const float effects = all - energy(noEffects);
    EXPECT_GT(music, 0.1f * all) << "the music is part of the wait";
    EXPECT_GT(effects, 0.1f * all) << "and the scout's world";
    EXPECT_NEAR(music + effects, all, 0.15f * all)
        << "the two shares make up the wait: each mute took away its own";
    EXPECT_NEAR(bang(noMusic) / bang(base), 1.0f, 0.2f) << "the bang is no music";
    EXPECT_LT(bang(noEffects), 0.2f * bang(base)) << "the bang is a sound effect";
}

// The player's own throttle: full and idle by turns, half a second each.
TEST(MissionSoundtrack, TheMotorsLoudnessFollowsTheThrottleStick) {
    engine::testing::TempDir dir;
    const std::filesystem::path file = dir.Path() / "stick.wav";
    constexpr int kHalfSecond = 15;                    // frames of PlayedGame::kFrame
    std::vector<std::pair<std::size_t, bool>> blocks;  // start sample, full throttle
    std::size_t end = 0;
    {
        engine::EngineOptions options = PlayedGameOptions();
        options.audioOut = file;
        PlayedGame game(options);
        ASSERT_TRUE(game.Boot());
        game.Get<norix::IAudioService>()->ChangeAudio(norix::AudioMixerType::Music, 0.0f);
        ASSERT_TRUE(game.EnterMission("DevPolygon", "Easy"));
        engine::AudioModule* audio = engine::AudioModule::Current();
        ASSERT_NE(audio, nullptr);
        MissionPilot pilot(game);
        int frame = 0;
        const Flight flight = pilot.LaunchAndSteer(
            [&](const engine::Transform&) {
                const bool full = (frame / kHalfSecond) % 2 == 0;
                if (frame % kHalfSecond == 0) {
                    blocks.emplace_back(audio->RecordedFrames(), full);
                }
                ++frame;
                return StickValues{.throttle = full ? 1.0f : -1.0f};
            },
            kHalfSecond * 8);
        ASSERT_TRUE(flight.launched);
        end = audio->RecordedFrames();
    }
    const auto clip = engine::AudioClip::LoadFile(file, "stick");
    ASSERT_NE(clip, nullptr);
    std::vector<float> mono(clip->Frames());
    for (std::size_t i = 0; i < mono.size(); ++i) {
        mono[i] = (clip->Samples()[2 * i] + clip->Samples()[2 * i + 1]) / 65536.0f;
    }
    ASSERT_GE(blocks.size(), 6u) << "the drone flew three seconds";
    blocks.emplace_back(end, false);
    // Each block from 150 ms in, once the motors have caught up with the stick.
    for (std::size_t b = 1; b + 1 < blocks.size(); ++b) {
        const auto level = [&](std::size_t i) {
            return Rms(mono, blocks[i].first + kRate * 15 / 100, blocks[i + 1].first);
        };
        const float here = level(b);
        const float before = level(b - 1);
        if (blocks[b].second) {
            EXPECT_GT(here, 1.5f * before) << "full throttle after idle is louder, block " << b;
        } else {
            EXPECT_LT(1.5f * here, before) << "idle after full throttle is quieter, block " << b;
        }
    }
}

TEST(AudioOutProgram, WritesTheRunsSoundOrRefusesAFileItCannotCreateInOneLine) {
    engine::testing::TempDir dir;
    const auto run = [&](const std::filesystem::path& file) {
        return engine::testing::Start(
            {"--headless", "--mute", "--data-dir", (dir.Path() / "data").string(), "--scene",
             "Menu", "--frames", "240", "--audio-out", file.string()},
            {}, dir.Path());
    };
    const auto wrote = run(dir.Path() / "menu.wav");
    EXPECT_EQ(wrote.status, 0) << wrote.err;
    const auto clip = engine::AudioClip::LoadFile(dir.Path() / "menu.wav", "menu");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->SampleRate(), kRate);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_NEAR(static_cast<double>(clip->Frames()), 2.0 * kRate, 1.0)
        << "240 frames of 1/120 s: two seconds of sound";

    const auto missing = dir.Path() / "no-such-folder" / "menu.wav";
    const auto refused = run(missing);
    EXPECT_EQ(refused.status, 2) << "a wrong argument, as other options";
    EXPECT_EQ(refused.err, "sortie: cannot record the sound: cannot create '" + missing.string() +
                               "': No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace game::e2e
