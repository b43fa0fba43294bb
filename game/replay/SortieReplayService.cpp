/*
 * Records a mission as it is played, or flies an armed recording again and compares the end. The
 * game reports through the On... methods: the mission is played, its scene begins, axes are read
 * and presses made, and the scene ends. As a loop system, the service counts physics steps, notes
 * or imposes frame lengths, and makes recorded presses in the phase of the frame they came in. A
 * replay also fills a record of its own, which Finish holds against the recorded one; a recording
 * is written to the replay folder instead.
 */
#include "game/replay/SortieReplayService.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/EnumNames.h"
#include "engine/core/Time.h"
#include "engine/core/TimeControl.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/StringExtensions.h"
#include "framework/services/IRandomService.h"
#include "framework/states/LoadingCurtain.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/IMissionService.h"
#include "game/core/IScoutDrone.h"
#include "game/core/SceneNames.h"
#include "game/replay/FlightFingerprint.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayStore.h"
#include "game/services/MissionStaticData.h"
#include "game/ui/MissionFailedWindow.h"
#include "game/ui/ScoutDroneHud.h"

namespace game {

namespace {

// Enough for twenty minutes of flight before the buffer grows.
constexpr std::size_t kReservedSteps = 1 << 16;
constexpr std::size_t kReservedPresses = 256;
constexpr std::size_t kReservedFrames = 1 << 16;

// These outlive any one service: the recording waits here from Arm until a service is constructed,
// and the outcome waits from Finish until TakeOutcome collects it.
std::optional<SortieRecord> g_armed;
bool g_quitWhenDone = false;
std::optional<ReplayOutcome> g_outcome;

SetupSnapshot TakeSetup(const IDroneSetupService& s) {
    return s.GetSetup();
}

// Goes group by group because that is how the service takes a set-up; a new group must be added to
// this list or a replay would leave its values as they were.
void ApplySetup(IDroneSetupService& s, const SetupSnapshot& setup) {
    for (const SetupGroup group :
         {SetupGroup::Drone, SetupGroup::Movement, SetupGroup::Visual, SetupGroup::Rates}) {
        s.SetSetup(group, setup);
    }
}

std::string Today() {
    const auto now = std::chrono::system_clock::now();
    // The system clock counts in UTC, so near midnight this can differ from the player's local
    // date.
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(now)};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

template <class T>
T* FindLive() {
    if (!engine::World::HasCurrent()) {
        return nullptr;
    }
    for (T* found : engine::World::Current().FindObjectsOfType<T>()) {
        // An object awaiting destruction can still be found, and a press sent to it would miss the
        // window or HUD that is really in use. Callers treat null as nothing to press.
        if (!found->GetGameObject().IsDestroyPending()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// Has to come before the service is constructed, as the constructor is where the recording is
// picked up.
void SortieReplayService::Arm(SortieRecord record, bool quitWhenDone) {
    g_armed = std::move(record);
    g_quitWhenDone = quitWhenDone;
}

// Hands the outcome out once; a second call gives none until another replay finishes.
std::optional<ReplayOutcome> SortieReplayService::TakeOutcome() {
    return std::exchange(g_outcome, std::nullopt);
}

// The exchange empties the armed slot, which a plain move from the optional would not do, so a
// service constructed later records instead of replaying again.
SortieReplayService::SortieReplayService()
    : _replay(std::exchange(g_armed, std::nullopt)), _quitWhenDone(g_quitWhenDone) {
    _record.axes.reserve(kReservedSteps);
    _record.presses.reserve(kReservedPresses);
}

// Covers a service that is dropped without Destroy, since the loop would otherwise keep a dangling
// system. After Destroy the flag is false and nothing is removed twice.
SortieReplayService::~SortieReplayService() {
    if (_looping && engine::Engine::HasCurrent()) {
        engine::Engine::Current().Loop().RemoveSystem(*this);
    }
}

void SortieReplayService::Init() {
    if (engine::Engine::HasCurrent()) {
        engine::Engine::Current().Loop().AddSystem(*this);
        _looping = true;
    }
}

void SortieReplayService::Destroy() {
    // Closes a mission still in progress first, so its recording is written, or its replay judged,
    // while the service is still whole.
    if (_inMission) {
        OnMissionSceneEnded();
    }
    if (_looping && engine::Engine::HasCurrent()) {
        engine::Engine::Current().Loop().RemoveSystem(*this);
    }
    _looping = false;
}

// Zero for the rest of the frame count in which the scene began: if it began at count 100, count
// 101 is mission frame 1.
std::int64_t SortieReplayService::MissionFrame() const {
    return engine::Time::FrameCount() - _beganFrameCount;
}

void SortieReplayService::FixedStep(float /*fixedDeltaTime*/) {
    if (_inMission) {
        ++_step;
    }
}

// Sits between the live controls and the flight model. A recording passes the live axes through
// and notes them; a replay ignores them and returns the recorded ones for the current step.
FlightAxes SortieReplayService::OnFlightRead(FlightAxes live) {
    if (!_inMission) {
        return live;
    }
    if (!_replay) {
        // The first read of a step is the one kept, which gives the strictly rising steps that
        // ReplayFile::Parse demands.
        if (_record.axes.empty() || _record.axes.back().step != _step) {
            _record.axes.push_back({_step, live.throttle, live.yaw, live.pitch, live.roll});
        }
        return live;
    }
    const auto& axes = _replay->axes;
    // Skips entries of steps gone by but stays on a match, so a second read in the same step gets
    // the same axes. With entries at 5, 6 and 8, a read on step 7 stops at 8 and diverges, and the
    // entry for 8 is still there for its own step.
    while (_nextAxes < axes.size() && axes[_nextAxes].step < _step) {
        ++_nextAxes;
    }
    if (_nextAxes >= axes.size() || axes[_nextAxes].step != _step) {
        Diverge(fmt::format("the flight model read its axes on step {}, never read when recorded",
                            _step));
        return FlightAxes{};
    }
    const StepAxes& a = axes[_nextAxes];
    return FlightAxes{a.throttle, a.yaw, a.pitch, a.roll};
}

// Must run before the scene begins: it replaces the whole record, which would wipe the began
// frame, and it seeds the random service for what follows.
void SortieReplayService::OnMissionPlayed(MissionId mission, std::string_view launchScene) {
    auto* random = GetService<norix::IRandomService>();
    auto* setup = GetService<IDroneSetupService>();
    auto* difficulty = GetService<IGameDifficultyService>();
    if (_replay) {
        if (_played || mission != _replay->mission) {
            Diverge("the game played another mission than the recorded one");
        }
        _played = true;
        // The recorded set-up and difficulty go into the services first, so the new record below,
        // which reads them back, describes the conditions of the replay.
        if (setup != nullptr) {
            ApplySetup(*setup, _replay->setup);
        }
        if (difficulty != nullptr) {
            difficulty->SelectGameDifficulty(_replay->difficulty);
        }
    }
    // A fresh record discards the space reserved by the constructor, hence the second round of
    // reserving.
    _record = SortieRecord{};
    _record.axes.reserve(kReservedSteps);
    _record.presses.reserve(kReservedPresses);
    _record.gameVersion = std::string(engine::ApplicationVersion());
    _record.mission = mission;
    _record.difficulty =
        difficulty != nullptr ? difficulty->GetGameDifficultyId() : GameDifficultyId::None;
    _record.playFrame = engine::Time::FrameCount();
    _record.launchScene = std::string(launchScene);
    // The frame length the run steps by; a windowed run's frames follow the wall clock.
    if (engine::Engine::HasCurrent() && engine::Engine::Current().Options().headless) {
        _record.frameTime = engine::Time::UnscaledDeltaTime();
    }
    _record.frameLengths.reserve(kReservedFrames);
    if (engine::Engine::HasCurrent()) {
        _record.flight = FlightFingerprint::Of(engine::Engine::Current().Options().assetsDir);
    }
    if (setup != nullptr) {
        _record.setup = TakeSetup(*setup);
    }
    // A replay reuses the recorded seed so that the random service starts from the same state; a
    // recording draws a new one and stores what it set.
    _record.seed = _replay ? _replay->seed : norix::IRandomService::NewSeed();
    if (random != nullptr) {
        random->SetSeed(_record.seed);
    }
}

void SortieReplayService::OnMissionSceneBegan() {
    _inMission = true;
    _beganFrameCount = engine::Time::FrameCount();
    _record.beganFrame = _beganFrameCount;
    // The boot may take more or fewer frames than it did; from here on every frame and step
    // falls as it did when recorded.
    engine::TimeControl::AlignFixedSteps();
    // The cursors start over with the step count, because recorded steps and frames are counted
    // from this moment.
    _step = 0;
    _nextAxes = 0;
    _nextPress = 0;
    // The scene may begin before or after this frame's clock started; either way the next
    // frame to begin is the mission's first.
    if (_replay && !_finished) {
        StepRecordedFrame();
    }
}

void SortieReplayService::OnMissionSceneEnded() {
    // Both the scene's end and Destroy can lead here, and a replay calls it itself on reaching the
    // recorded end frame; the flag lets the first call count and ignores the others.
    if (!_inMission) {
        return;
    }
    _record.endFrame = MissionFrame();
    _record.endStep = _step;
    _inMission = false;
    if (_replay) {
        // A mission of None means the scene began without OnMissionPlayed, so there is nothing
        // that could be replayed and no file is written.
        Finish();
    } else if (_record.mission != MissionId::None) {
        Write();
    }
}

void SortieReplayService::OnPress(SortiePressKind kind, bool showAd) {
    if (!_inMission || _replay) {
        return;  // a replay makes its own presses
    }
    // The phase flag is true from PollEvents until Render, which tells a press made within the
    // frame from one made after it.
    SortiePress press{MissionFrame(), _step, _inFrame, kind, showAd, {}};
    if (kind == SortiePressKind::Setup) {
        // Reads the set-up from the service, so the caller has to report the press after the new
        // values are in place.
        if (auto* setup = GetService<IDroneSetupService>()) {
            press.setup = TakeSetup(*setup);
        }
    }
    _record.presses.push_back(press);
}

// Runs for recordings and replays alike. The last status reported stands as the result, and Finish
// compares it and the hit count with the recorded ones.
void SortieReplayService::OnMissionUpdate(bool targetHit, MissionStatus status) {
    if (!_inMission) {
        return;
    }
    _record.result = status;
    if (targetHit) {
        ++_record.hits;
    }
}

void SortieReplayService::Render() {
    _inFrame = false;  // what follows (main-thread tasks) is as good as between two frames
    if (_replay && !_finished && _inMission) {
        StepRecordedFrame();
    }
}

void SortieReplayService::Update(float /*deltaTime*/) {
    // Presses come before the length is noted, and one of them may end the mission; that is why
    // the flag is tested again below.
    if (_replay && !_finished && _inMission) {
        PerformDue(true);
    }
    // Frame 0 is the one the scene began in, possibly midway, so it gets no entry and the list
    // starts with frame 1.
    if (_inMission && MissionFrame() >= 1) {
        _record.frameLengths.push_back(engine::Time::DeltaTime());  // scaled: a pause is 0
    }
}

void SortieReplayService::StepRecordedFrame() const {
    // Set between two frames: mission frame n + 1 begins next, and the recording holds frame
    // k's length at k - 1. A replay runs unpaused, so the recorded game time is its frame's
    // whole length.
    const auto next = static_cast<std::size_t>(MissionFrame());
    // Beyond the recorded frames no length is imposed and the engine's own timing applies.
    if (next < _replay->frameLengths.size()) {
        engine::TimeControl::SetNextFrameDelta(_replay->frameLengths[next]);
    }
}

// Stops at the first press of the other phase, which keeps the recorded order. For presses "10
// in", "10 after" and "11 in", the update of frame 10 makes the first, the next PollEvents the
// second, and the update of frame 11 the third. An overdue press is still made, as its frame is
// compared with "at most".
void SortieReplayService::PerformDue(bool inFrame) {
    const auto& presses = _replay->presses;
    while (_nextPress < presses.size() && presses[_nextPress].inFrame == inFrame &&
           presses[_nextPress].frame <= MissionFrame()) {
        Perform(presses[_nextPress++]);
        // A press can end the mission and finish the replay, after which the remaining presses
        // have no scene to act on.
        if (!_inMission || _finished) {
            return;
        }
    }
}

void SortieReplayService::PollEvents() {
    _inFrame = true;
    if (!_replay || _finished) {
        return;
    }
    if (!_played) {
        // A run started in the mission's scene plays it from its boot; else the mission is
        // played once the menu is up, at the earliest on the frame it was when recorded.
        if (_replay->launchScene.empty() && engine::Time::FrameCount() >= _replay->playFrame &&
            MenuReady()) {
            PlayRecordedMission();
        }
        return;
    }
    if (!_inMission) {
        return;
    }
    // Presses made between frames come before the end test, so those recorded after the last frame
    // are still carried out.
    PerformDue(false);
    if (!_inMission || _finished) {
        return;
    }
    // The recorded length decides when a replay is over, even if the scene itself would go on.
    if (MissionFrame() >= _replay->endFrame) {
        OnMissionSceneEnded();
    }
}

// The curtain must be gone as well as the menu scene active, so the mission isn't launched while
// loading is still under way.
bool SortieReplayService::MenuReady() const {
    return engine::SceneManager::Current().ActiveSceneName() ==
               norix::StringExtensions::ToText(SceneNames::Menu) &&
           engine::World::HasCurrent() &&
           engine::World::Current().FindObjectOfType<norix::LoadingCurtain>() == nullptr;
}

void SortieReplayService::PlayRecordedMission() {
    auto* mission = GetService<IMissionService>();
    const MissionStaticData* data =
        mission != nullptr ? mission->GetStaticData(_replay->mission) : nullptr;
    if (data == nullptr) {
        // No mission scene will begin, so none can end and bring about the outcome; the replay is
        // therefore finished here.
        Diverge("the recorded mission is not in this build");
        Finish();
        return;
    }
    mission->LaunchMissionInScene(norix::StringExtensions::ToText(data->Scene));
}

void SortieReplayService::Perform(const SortiePress& press) {
    // A wrong step is noted but the press is made anyway, so the replay runs on and the summary
    // can show how far the result drifted.
    if (press.step != _step) {
        Diverge(fmt::format("a press recorded on step {} came on step {}", press.step, _step));
    }
    switch (press.kind) {
        case SortiePressKind::Launch:
            if (auto* hud = FindLive<ScoutDroneHud>()) {
                hud->LaunchStrikeDrone();
            }
            return;
        case SortiePressKind::AddDrone:
            if (auto* hud = FindLive<ScoutDroneHud>()) {
                hud->AddDroneAdsBtn();
            }
            return;
        case SortiePressKind::AddDroneAfterFailure:
            if (auto* window = FindLive<MissionFailedWindow>()) {
                window->AddDroneAdsBtn();
            }
            return;
        // The rewarded and failed kinds call the completion handlers directly, standing in for the
        // ad's outcome at the step it was recorded.
        case SortiePressKind::AddDroneRewarded:
            if (auto* hud = FindLive<ScoutDroneHud>()) {
                hud->AddDroneAdsCompleted();
            }
            return;
        case SortiePressKind::AddDroneAfterFailureRewarded:
            if (auto* window = FindLive<MissionFailedWindow>()) {
                window->AddDroneAdsCompleted();
            }
            return;
        case SortiePressKind::AddDroneAfterFailureAdFailed:
            if (auto* window = FindLive<MissionFailedWindow>()) {
                window->AddDroneAdsFailed();
            }
            return;
        case SortiePressKind::EndMission:
            if (auto* mission = GetService<IMissionService>()) {
                mission->EndMission(press.showAd);
            }
            return;
        case SortiePressKind::Setup:
            if (auto* setup = GetService<IDroneSetupService>()) {
                ApplySetup(*setup, press.setup);
            }
            return;
    }
}

void SortieReplayService::Diverge(std::string reason) {
    // Keeps the first reason, because one departure tends to cause others and the earliest is the
    // one worth reporting.
    if (_divergence.empty()) {
        _divergence = std::move(reason);
    }
}

// Needs a recording, which both callers ensure. The replay matches if no divergence was noted and
// the status, hits and step count agree; the number of frames is not compared. The guard keeps a
// second call from replacing the outcome or asking to quit again.
void SortieReplayService::Finish() {
    if (_finished) {
        return;
    }
    _finished = true;
    const SortieRecord& want = *_replay;
    const bool matches = _divergence.empty() && _record.result == want.result &&
                         _record.hits == want.hits && _record.endStep == want.endStep;
    ReplayOutcome outcome;
    outcome.matches = matches;
    outcome.summary = fmt::format(
        "Replay of {} on {}: {}, {} hits in {} physics steps{}", engine::EnumToString(want.mission),
        engine::EnumToString(want.difficulty), engine::EnumToString(_record.result), _record.hits,
        _record.endStep,
        matches ? ", as recorded"
                : fmt::format(", differs from the recording ({}, {} hits in {} steps{}{})",
                              engine::EnumToString(want.result), want.hits, want.endStep,
                              _divergence.empty() ? "" : "; first: ", _divergence));
    g_outcome = std::move(outcome);
    if (_quitWhenDone) {
        engine::Engine::RequestQuit();
    }
}

// The folder is created first. Its error is not examined here, since a folder that can't be made
// shows up as a failed write just below.
void SortieReplayService::Write() {
    if (!engine::Engine::HasCurrent()) {
        return;
    }
    const ReplayStore store(engine::Engine::Current().DataFolder() / "replays");
    std::error_code error;
    std::filesystem::create_directories(store.Folder(), error);
    const auto path = store.NextPath(engine::EnumToString(_record.mission), Today());
    if (!ReplayFile::Write(_record, path)) {
        Error(fmt::format("Cannot write the sortie's recording '{}'", path.string()));
        return;
    }
    // Pruning follows a successful write, so a failed one costs no older recording. The new file
    // has the highest number and is among those kept.
    store.KeepNewest();
}

}  // namespace game
