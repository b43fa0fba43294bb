// A sortie flown in the whole game (the on-screen sticks through the input path, the HUD's
// Launch, the end of the mission) is recorded into the data folder; the recording flown again in
// a fresh game puts every strike drone at every physics step in the same place and attitude to
// the bit, with the same hit and the same result. And the program's --replay, start to end.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ILoopSystem.h"
#include "engine/platform/AppInfo.h"
#include "engine/sdk/AdManager.h"
#include "engine/sdk/SdkModule.h"
#include "game/core/IDrone.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IMissionService.h"
#include "game/core/IScoutDrone.h"
#include "game/core/ISortieReplayService.h"
#include "game/drones/StrikeDroneSpawnPoint.h"
#include "game/enemies/EnemyBase.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/SortieReplayService.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/e2e/support/MissionPilot.h"
#include "tests/e2e/support/PlayedGame.h"
#include "tests/support/TempDir.h"

namespace game::e2e {
namespace {

// The recording as if flown with other drones or flight models: its flight line changed.
std::string OtherFlight(std::string text) {
    const std::size_t at = text.find("\nflight ");
    if (at == std::string::npos) {
        ADD_FAILURE() << "the recording names no flight data";
        return text;
    }
    text.replace(at + 8, 16, "0123456789abcdef");
    return text;
}

namespace fs = std::filesystem;

struct DronePose {
    std::int64_t step = 0;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const DronePose& other) const {
        return step == other.step &&
               std::memcmp(&position, &other.position, sizeof(position)) == 0 &&
               std::memcmp(&rotation, &other.rotation, sizeof(rotation)) == 0;
    }
};

// After every physics step, where the flying strike drone is, on the mission's step count.
class DroneTrace final : public engine::ILoopSystem {
public:
    explicit DroneTrace(engine::Engine& engine) : _engine(engine) {
        _poses.reserve(1 << 14);
        _engine.Loop().AddSystem(*this);
    }
    ~DroneTrace() override { _engine.Loop().RemoveSystem(*this); }
    DroneTrace(const DroneTrace&) = delete;
    DroneTrace& operator=(const DroneTrace&) = delete;

    void FixedStep(float /*fixedDeltaTime*/) override {
        auto* spawner = engine::testing::GameService<IDroneSpawnerService>();
        auto* replay = engine::testing::GameService<ISortieReplayService>();
        IDrone* drone = spawner != nullptr ? spawner->GetStrikeDrone() : nullptr;
        if (drone == nullptr || replay == nullptr) {
            return;
        }
        const engine::Transform& t = drone->GetTransform();
        _poses.push_back({replay->PhysicsStep(), t.GetPosition(), t.GetRotation()});
    }
    const std::vector<DronePose>& Poses() const { return _poses; }

private:
    engine::Engine& _engine;
    std::vector<DronePose> _poses;
};

// Every frame of the same length, the interface's own frames after a press included.
engine::EngineOptions Options() {
    engine::EngineOptions options = PlayedGameOptions();
    options.frameTime = PlayedGame::kFrame;
    return options;
}

std::vector<fs::path> Recordings(const fs::path& dataFolder) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dataFolder / "replays", error)) {
        found.push_back(entry.path());
    }
    return found;
}

// Boots, waits a moment in the menu, enters DevPolygon on Easy, flies the first strike drone
// with the on-screen sticks at the enemy nearest the launch point, and ends the mission from the
// scout view once the drone is gone. Leaves the recording in the game's data folder.
void FlyASortie(PlayedGame& game) {
    ASSERT_TRUE(game.Boot());
    game.Frames(30);
    ASSERT_TRUE(game.EnterMission("DevPolygon", "Easy"));
    const auto points = game.Live<StrikeDroneSpawnPoint>();
    ASSERT_EQ(points.size(), 1u);
    const glm::vec3 launch = points.front()->GetTransform().GetPosition();
    EnemyBase* target = nullptr;
    for (EnemyBase* enemy : game.Live<EnemyBase>()) {
        if (target == nullptr || glm::distance(enemy->GetTransform().GetPosition(), launch) <
                                     glm::distance(target->GetTransform().GetPosition(), launch)) {
            target = enemy;
        }
    }
    ASSERT_NE(target, nullptr);
    MissionPilot pilot(game);
    pilot.SetAimHeight(1.5f);
    const Flight flight =
        pilot.LaunchAndFly([target] { return target->GetTransform().GetPosition(); });
    ASSERT_TRUE(flight.launched);
    ASSERT_TRUE(flight.ended) << "the drone still flies at " << flight.lastSeen.x << ", "
                              << flight.lastSeen.z;
    game.Frames(30);
    auto* mission = game.Get<IMissionService>();
    ASSERT_NE(mission, nullptr);
    mission->EndMission(false);
    ASSERT_TRUE(game.StepUntil([&game] { return game.SceneIs("Menu"); }));
}

TEST(SortieReplay, AReplayedSortieFliesEveryStepToTheBitWithTheSameHitsAndResult) {
    std::vector<DronePose> recorded;
    std::vector<fs::path> files;
    std::optional<SortieRecord> loaded;
    {
        PlayedGame game(Options());
        DroneTrace trace(game.Engine());
        ASSERT_NO_FATAL_FAILURE(FlyASortie(game));
        recorded = trace.Poses();
        files = Recordings(game.DataFolder());
        ASSERT_EQ(files.size(), 1u) << "one recording for one sortie";
        ReplayLoad load = ReplayFile::Read(files[0], engine::ApplicationVersion());
        ASSERT_TRUE(load.record) << load.error;
        loaded = std::move(load.record);
    }
    EXPECT_TRUE(files[0].filename().string().starts_with("DevPolygon-"));
    const SortieRecord& record = *loaded;
    EXPECT_EQ(record.mission, MissionId::DevPolygon);
    EXPECT_EQ(record.difficulty, GameDifficultyId::Easy);
    ASSERT_FALSE(record.axes.empty()) << "the flight's axes are in the recording";
    ASSERT_GE(record.presses.size(), 2u) << "launch and end";
    EXPECT_EQ(record.presses.front().kind, SortiePressKind::Launch);
    EXPECT_EQ(record.presses.back().kind, SortiePressKind::EndMission);
    ASSERT_FALSE(recorded.empty());

    // Played seven frames (11 2/3 physics steps) later than recorded, as after a slower boot:
    // the flight must not depend on where in the run the mission began.
    SortieRecord later = record;
    later.playFrame += 7;
    SortieReplayService::Arm(later, false);
    PlayedGame again(Options());
    DroneTrace replayed(again.Engine());
    ASSERT_TRUE(again.Boot());
    std::optional<ReplayOutcome> outcome;
    ASSERT_TRUE(again.StepUntil(
        [&] {
            if (!outcome) {
                outcome = SortieReplayService::TakeOutcome();
            }
            return outcome.has_value();
        },
        30 * 300))
        << "the replay reaches the recording's end";
    EXPECT_TRUE(outcome->matches) << outcome->summary;
    ASSERT_EQ(replayed.Poses().size(), recorded.size()) << "as many steps with a drone";
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        const DronePose& want = recorded[i];
        const DronePose& got = replayed.Poses()[i];
        ASSERT_EQ(got, want) << "step " << want.step << ": recorded at " << want.position.x << ", "
                             << want.position.y << ", " << want.position.z << ", replayed at "
                             << got.position.x << ", " << got.position.y << ", " << got.position.z;
    }
    EXPECT_EQ(record.hits, 1) << "the flight was a hit";
    EXPECT_TRUE(again.SceneIs("Menu")) << "the recorded end of the mission was pressed again";
    EXPECT_TRUE(Recordings(again.DataFolder()).empty()) << "a replay records nothing";

    // The program flies the same file, headless, to the same end.
    engine::testing::TempDir dir;
    const fs::path file = dir.Path() / files[0].filename();
    ASSERT_TRUE(ReplayFile::Write(record, file));
    const auto run =
        engine::testing::Start({"--headless", "--mute", "--data-dir",
                                (dir.Path() / "data").string(), "--replay", file.string()},
                               {{"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}}, dir.Path());
    const std::string asRecorded = "Replay of DevPolygon on Easy: Active, 1 hits in " +
                                   std::to_string(record.endStep) + " physics steps, as recorded\n";
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(asRecorded), std::string::npos) << run.out;

    // And in a window, whose frames follow the wall clock: the replay steps the recorded ones.
    const auto windowed = engine::testing::Start(
        {"--mute", "--data-dir", (dir.Path() / "windowed").string(), "--replay", file.string()},
        engine::testing::kOffscreen, dir.Path());
    EXPECT_EQ(windowed.status, 0) << windowed.out << windowed.err;
    EXPECT_NE(windowed.out.find(asRecorded), std::string::npos) << windowed.out;
}

// A sortie flown as in a window (frames of uneven length, some of no game time as in a pause)
// with the extra drone earned by watching a rewarded ad: the replay, stepping other frames of
// its own, shows no ad, grants the drone on the step it came, and flies to the bit.
TEST(SortieReplay, UnevenFramesAndAnAdRewardReplayToTheBit) {
    constexpr std::string_view kExtraDrone = "FullInterface/Interface/Buttons/ExtraDrone";
    const std::vector<float> uneven{1.0f / 30, 1.0f / 47, 0.0413f, 0.0f, 1.0f / 61, 0.0281f};
    // The drones the scout has left, after every mission update.
    auto countDrones = [](PlayedGame& game, std::vector<int>& counts) {
        IScoutDrone* scout = game.Get<IDroneSpawnerService>()->GetScoutDrone();
        return scout->OnMissionUpdate().Subscribe(
            [&counts](int drones, std::string_view, bool, MissionStatus) {
                counts.push_back(drones);
            });
    };
    std::vector<DronePose> recorded;
    std::vector<int> recordedDrones;
    std::optional<SortieRecord> loaded;
    {
        PlayedGame game(Options());
        DroneTrace trace(game.Engine());
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.EnterMission("DevPolygon", "Easy"));
        const auto drones = countDrones(game, recordedDrones);
        game.SetFrameLengths(uneven);
        game.Frames(20);
        ASSERT_TRUE(
            game.ClickAndStep(std::string(PlayedGame::kScoutHud) + std::string(kExtraDrone)));
        engine::sdk::AdManager& ads = *engine::sdk::SdkModule::Current()->Ads().Manager();
        ASSERT_TRUE(game.StepUntil([&] { return ads.IsShowingFullScreen(); }, 30 * 20))
            << "the rewarded ad shows";
        ASSERT_TRUE(game.StepUntil([&] { return ads.FullScreenRemaining() <= 0.0; }, 30 * 60));
        ASSERT_TRUE(game.ClickAndStep(MissionPilot::kAdClose)) << "the watched ad closes";
        ASSERT_FALSE(ads.IsShowingFullScreen());

        EnemyBase* target = game.Live<EnemyBase>().front();
        MissionPilot pilot(game);
        pilot.SetAimHeight(1.5f);
        const Flight flight =
            pilot.LaunchAndFly([target] { return target->GetTransform().GetPosition(); });
        ASSERT_TRUE(flight.launched);
        ASSERT_TRUE(flight.ended);
        game.Frames(20);
        game.Get<IMissionService>()->EndMission(false);
        ASSERT_TRUE(game.StepUntil([&game] { return game.SceneIs("Menu"); }));
        recorded = trace.Poses();
        const std::vector<fs::path> files = Recordings(game.DataFolder());
        ASSERT_EQ(files.size(), 1u);
        ReplayLoad load = ReplayFile::Read(files[0], engine::ApplicationVersion());
        ASSERT_TRUE(load.record) << load.error;
        loaded = std::move(load.record);
    }
    const SortieRecord& record = *loaded;
    std::vector<SortiePressKind> kinds;
    for (const SortiePress& press : record.presses) {
        kinds.push_back(press.kind);
    }
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds[0], SortiePressKind::AddDrone);
    EXPECT_EQ(kinds[1], SortiePressKind::AddDroneRewarded) << "the reward is in the recording";
    EXPECT_GT(record.presses[1].step, record.presses[0].step) << "the ad took game time";
    ASSERT_GE(record.frameLengths.size(), 20u);
    EXPECT_NE(std::find(record.frameLengths.begin(), record.frameLengths.end(), 0.0f),
              record.frameLengths.end())
        << "a frame of no game time is kept";
    ASSERT_FALSE(recorded.empty());
    ASSERT_GE(recordedDrones.size(), 2u);

    SortieReplayService::Arm(record, false);
    engine::EngineOptions options = Options();
    options.frameTime = 1.0f / 20.0f;  // the replay's own frames differ from every recorded one
    PlayedGame again(options);
    DroneTrace replayed(again.Engine());
    ASSERT_TRUE(again.Boot());
    std::vector<int> replayedDrones;
    std::optional<engine::Subscription> drones;
    bool adShown = false;
    std::optional<ReplayOutcome> outcome;
    ASSERT_TRUE(again.StepUntil(
        [&] {
            if (!drones && again.SceneIs("DevPolygon")) {
                drones.emplace(countDrones(again, replayedDrones));
            }
            if (auto* sdk = engine::sdk::SdkModule::Current()) {
                adShown = adShown || sdk->Ads().Manager()->IsShowingFullScreen();
            }
            if (!outcome) {
                outcome = SortieReplayService::TakeOutcome();
            }
            return outcome.has_value();
        },
        20 * 400));
    drones.reset();
    EXPECT_TRUE(outcome->matches) << outcome->summary;
    EXPECT_FALSE(adShown) << "a replay shows no ad";
    EXPECT_EQ(replayedDrones, recordedDrones) << "the extra drone came as it did";
    ASSERT_EQ(replayed.Poses().size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        ASSERT_EQ(replayed.Poses()[i], recorded[i]) << "step " << recorded[i].step;
    }
}

// The program replays a recorded sortie (a mission entered and left without a launch) with one
// summary line and status 0, and refuses other versions, damage and a missing file with a
// reason and status 2.
TEST(SortieReplayProgram, ReplaysARecordingAndRefusesOtherVersionsAndDamage) {
    engine::testing::TempDir dir;
    const std::map<std::string, std::string> env{
        {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}};
    std::string text;
    {
        // Recorded in-process: a headless program run may end before its boot has (the boot
        // still races the remote configuration there).
        PlayedGame game(Options());
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.EnterMission("DevPolygon", "Easy"));
        game.Frames(90);
        game.Get<IMissionService>()->EndMission(false);
        ASSERT_TRUE(game.StepUntil([&game] { return game.SceneIs("Menu"); }));
        const std::vector<fs::path> files = Recordings(game.DataFolder());
        ASSERT_EQ(files.size(), 1u);
        text = engine::testing::ReadFile(files[0]);
    }
    const fs::path recording = dir.Path() / "DevPolygon-2027-01-01-1.replay";
    std::ofstream(recording, std::ios::binary) << text;
    auto replay = [&](const fs::path& file) {
        return engine::testing::Start({"--headless", "--mute", "--data-dir",
                                       (dir.Path() / "play").string(), "--replay", file.string()},
                                      env, dir.Path());
    };
    const auto played = replay(recording);
    EXPECT_EQ(played.status, 0) << played.out << played.err;
    EXPECT_TRUE(played.out.starts_with("Replay of DevPolygon on Easy: Active, 0 hits in ") &&
                played.out.ends_with(" physics steps, as recorded\n"))
        << played.out;

    const std::string version(engine::ApplicationVersion());
    const std::string header =
        "sortie-replay " + std::to_string(SortieRecord::kFormatVersion) + " " + version + "\n";
    ASSERT_TRUE(text.starts_with(header)) << text.substr(0, 80);
    const std::string body = text.substr(header.size());
    const struct Case {
        const char* what;
        std::string text;
        std::string reason;
    } cases[] = {
        {"an older format", "sortie-replay 1 " + version + "\n" + body, "format 1"},
        {"another game version",
         "sortie-replay " + std::to_string(SortieRecord::kFormatVersion) + " " + version +
             "-changed\n" + body,
         "version " + version + "-changed"},
        {"a cut-off file", text.substr(0, text.size() / 2), "replay"},
        {"other flight data", OtherFlight(text), "other flight data"},
        {"a file of noise",
         "\x7f"
         "ELF\x02\x01\x01",
         "not a sortie replay"},
    };
    for (const Case& c : cases) {
        const fs::path file = dir.Path() / "case.replay";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        const auto run = replay(file);
        EXPECT_EQ(run.status, 2) << c.what << ": " << run.out << run.err;
        EXPECT_NE(run.err.find("cannot replay"), std::string::npos) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.what << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.what << ": nothing is played";
    }
    const auto missing = replay(dir.Path() / "none.replay");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("none.replay"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace game::e2e
