#pragma once
// What the player has shown on the training ground, fed with what they do: launches, the
// strike drone's height and heading every physics step, gates flown through and targets hit.
// The step taught is the first one not yet shown; doing a later lesson first counts for the
// flying it takes (a hit target needs a launch, a climb, turns), so a pilot who already knows
// how is never held back. No engine in here: the guide feeds it.

#include <array>
#include <string_view>

#include "game/training/TrainingStep.h"

namespace game {

class TrainingCourse {
public:
    // Height gained from the lowest point of a flight, then lost again from the highest.
    static constexpr float kClimbMetres = 6.0f;
    static constexpr float kDescendMetres = 4.0f;
    // Heading swung through in one flight, either way.
    static constexpr float kTurnDegrees = 90.0f;

    // A strike drone is up at `height` (metres), facing `headingDegrees` (about the vertical).
    void Launched(float height, float headingDegrees);
    // A physics step of the flying drone.
    void Flew(float height, float headingDegrees);
    void DroneLost();
    void GatePassed();
    // `moving`: the target drove a route.
    void TargetHit(bool moving);

    TrainingStep Current() const;
    bool IsShown(TrainingStep step) const { return _shown[Index(step)]; }
    bool Flying() const { return _flying; }
    // The translation key of the prompt for now: the current step's, or the call to launch
    // again while a lesson needs a drone and none flies.
    std::string_view PromptKey() const;

private:
    static constexpr std::size_t Index(TrainingStep step) { return static_cast<std::size_t>(step); }
    // Marks every step from Launch up to `last`.
    void ShowUpTo(TrainingStep last);
    void Show(TrainingStep step) { _shown[Index(step)] = true; }

    std::array<bool, 8> _shown{};
    bool _flying = false;
    // This flight's climb: its lowest point until the climb, then its highest.
    float _low = 0.0f;
    float _high = 0.0f;
    bool _climbed = false;
    float _heading = 0.0f;
    float _turned = 0.0f;
};

}  // namespace game
