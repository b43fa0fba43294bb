#pragma once
// Records every sortie into "<data>/replays" and plays a recorded one back. Recording: the
// mission and set-up as it is played, the random seed it sets, the axes at every flight-model
// read and the presses, each on its physics step and frame since the mission scene began.
// Replaying (armed from the command line): plays the mission on the recorded frame of the run
// with the recorded set-up and seed, feeds the recorded axes and presses, and at the recorded
// end compares the result and hits with the recording.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/ILoopSystem.h"
#include "framework/core/ServiceBase.h"
#include "game/core/ISortieReplayService.h"
#include "game/replay/SortieRecord.h"

namespace game {

// What a replay came to, for the command line's summary line and exit status.
struct ReplayOutcome {
    std::string summary;
    bool matches = false;  // result, hits and every axes read as recorded
};

class SortieReplayService final : public norix::ServiceBase,
                                  public ISortieReplayService,
                                  private engine::ILoopSystem {
public:
    // A service made after this replays `record`; with `quitWhenDone` the run ends with it.
    static void Arm(SortieRecord record, bool quitWhenDone);
    // The outcome of the last replay that reached its end, once.
    static std::optional<ReplayOutcome> TakeOutcome();

    SortieReplayService();
    ~SortieReplayService() override;

    void Destroy() override;

    bool IsReplaying() const override { return _replay.has_value(); }
    std::int64_t PhysicsStep() const override { return _step; }
    FlightAxes OnFlightRead(FlightAxes live) override;
    void OnMissionPlayed(MissionId mission, std::string_view launchScene) override;
    void OnMissionSceneBegan() override;
    void OnMissionSceneEnded() override;
    void OnPress(SortiePressKind kind, bool showAd) override;
    void OnMissionUpdate(bool targetHit, MissionStatus status) override;

protected:
    void Init() override;

private:
    // Physics steps of the mission scene, then the replay's presses before each frame.
    void FixedStep(float fixedDeltaTime) override;
    void PollEvents() override;
    void Update(float deltaTime) override;
    void Render() override;
    // The next frame lasts the game time it did when recorded.
    void StepRecordedFrame() const;
    // Performs the replay's presses of that phase due by now.
    void PerformDue(bool inFrame);
    std::int64_t MissionFrame() const;
    bool MenuReady() const;
    void PlayRecordedMission();
    void Perform(const SortiePress& press);
    void Diverge(std::string reason);
    void Finish();
    void Write();

    std::optional<SortieRecord> _replay;  // the sortie being replayed
    bool _quitWhenDone = false;
    bool _played = false;  // the replay has entered its mission
    bool _finished = false;
    std::string _divergence;    // the first way the replay left the recording
    std::size_t _nextAxes = 0;  // replay cursors
    std::size_t _nextPress = 0;

    SortieRecord _record;  // the sortie being recorded (or, in a replay, flown again)
    bool _inMission = false;
    bool _looping = false;  // added to the player loop
    bool _inFrame = false;  // between a frame's first and last loop call
    std::int64_t _beganFrameCount = 0;
    std::int64_t _step = 0;
};

}  // namespace game
