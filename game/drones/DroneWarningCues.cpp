/*
 * Turns a drone's warning events into one-shot cues and a looping hiss. The constructor builds the
 * sources and subscribes to four event streams; each handler passes its stream number to Report,
 * which compares the error with the last one kept for that stream and plays the clip that CueOf
 * picks. The signal stream also sets the hiss volume on every report, repeats included.
 */
#include "game/drones/DroneWarningCues.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "game/core/IDrone.h"
#include "game/core/SoundSources.h"

namespace game {

namespace {
// In the order of Cue, whose values index _sources: LandNow is 1 and takes the second path.
constexpr std::string_view kClips[] = {"Audio/Warnings/LowBattery", "Audio/Warnings/LandNow",
                                       "Audio/Warnings/NoSignal", "Audio/Warnings/Interference",
                                       "Audio/Warnings/PropellersDestroyed"};
}  // namespace

DroneWarningCues::DroneWarningCues(engine::GameObject& object, IDrone& drone) {
    for (std::size_t i = 0; i < _sources.size(); ++i) {
        _sources[i] = AddSoundSource(object, {.clip = kClips[i], .volume = 0.8f});
    }
    _land = drone.OnLandUpdate().Subscribe([this](DroneErrorType e) { Report(0, e); });
    _battery = drone.OnBatteryUpdate().Subscribe([this](DroneErrorType e, float) { Report(1, e); });
    // Loops from the start at zero volume, so later reports only change the volume and never
    // restart it.
    _hiss =
        AddSoundSource(object, {.clip = "Audio/Drones/ReceiverHiss", .loop = true, .volume = 0.0f});
    if (_hiss != nullptr) {
        _hiss->Play();
    }
    _signal = drone.OnInterferenceUpdate().Subscribe([this](DroneErrorType e, float strength) {
        if (_hiss != nullptr) {
            _hiss->SetVolume(HissVolume(e, strength));
        }
        Report(2, e);
    });
    _propellers =
        drone.OnPropellersUpdate().Subscribe([this](DroneErrorType e, int) { Report(3, e); });
}

DroneWarningCues::Cue DroneWarningCues::CueOf(DroneErrorType error) {
    switch (error) {
        case DroneErrorType::LowBattery:
        case DroneErrorType::BatteryDischarged:
            return Cue::LowBattery;
        case DroneErrorType::LandNow:
            return Cue::LandNow;
        case DroneErrorType::NoSignal:
            return Cue::NoSignal;
        case DroneErrorType::Interference:
            return Cue::Interference;
        case DroneErrorType::PropellersDestroyed:
            return Cue::PropellersDestroyed;
        case DroneErrorType::None:
            break;
    }
    return Cue::Count;
}

float DroneWarningCues::HissVolume(DroneErrorType error, float strength) {
    constexpr float kLoudest = 0.6f;
    if (error != DroneErrorType::NoSignal && error != DroneErrorType::Interference) {
        return 0.0f;
    }
    // Faint at first, filling the ears near the cut-off.
    const float s = std::clamp(strength, 0.0f, 1.0f);
    // Squared, so most of the rise comes late: strength 0 gives 0.09, 0.5 gives about 0.22 and 1
    // gives 0.6.
    return kLoudest * (0.15f + 0.85f * s * s);
}

void DroneWarningCues::Report(int stream, DroneErrorType error) {
    DroneErrorType& shown = _shown[static_cast<std::size_t>(stream)];
    if (error == shown) {
        return;
    }
    // Stored before the early return for None, so a warning that clears and comes back sounds
    // again.
    shown = error;
    const Cue cue = CueOf(error);
    if (cue == Cue::Count) {
        return;
    }
    if (engine::AudioSource* source = _sources[static_cast<std::size_t>(cue)]) {
        source->Play();
    }
}

}  // namespace game
