#pragma once
// The strike drone's warnings as short cues, one distinct sound each: low battery, land now, no
// signal, interference, propellers destroyed. A cue sounds when its warning comes on, not on
// every report of it. Under a weakening link the receiver hisses, louder as the signal fades.

#include <array>

#include "engine/core/Event.h"
#include "game/core/DroneErrorType.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class IDrone;

class DroneWarningCues {
public:
    enum class Cue { LowBattery, LandNow, NoSignal, Interference, PropellersDestroyed, Count };

    // Adds the cues' sources to `object` and listens to `drone` (which must outlive this).
    DroneWarningCues(engine::GameObject& object, IDrone& drone);

    // Which cue a warning sounds; Count for None.
    static Cue CueOf(DroneErrorType error);
    // The hiss's volume for a signal report of `strength` (0 clean .. 1 lost).
    static float HissVolume(DroneErrorType error, float strength);
    // The warning each report stream last showed, so a repeat report stays quiet.
    void Report(int stream, DroneErrorType error);

private:
    static constexpr int kStreams = 4;  // land, battery, signal, propellers

    std::array<engine::AudioSource*, static_cast<int>(Cue::Count)> _sources{};
    engine::AudioSource* _hiss = nullptr;
    std::array<DroneErrorType, kStreams> _shown{};
    engine::Subscription _land;
    engine::Subscription _battery;
    engine::Subscription _signal;
    engine::Subscription _propellers;
};

}  // namespace game
