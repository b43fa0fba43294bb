#pragma once
// How badly the strike drone's analog video link is degraded, 0 clean .. 1 about to be lost: it
// starts before the warning distance and grows to the cut-off, rises near interfering
// obstacles, and a hill or building between the drone and its launch point costs a share.

#include "game/core/DroneErrorType.h"

namespace game {

class RadioLink {
public:
    RadioLink() = delete;

    // The share of the warning distance from where the feed starts to fade.
    static constexpr float kFadeStart = 0.7f;
    // What the feed has lost at the warning distance itself.
    static constexpr float kAtWarning = 0.35f;
    static constexpr float kBlocked = 0.3f;

    // `kind` and `strength` are the drone's last signal report; `blocked` whether the line of
    // sight to the launch point is cut.
    static float Degradation(float distance, float warningDistance, float destroyDistance,
                             DroneErrorType kind, float strength, bool blocked);
    // The vertical roll of the picture at `time` (a fraction of its height, 0 most of the time):
    // brief jumps of a weak link, more often the weaker it is; the same for the same time.
    static float Roll(double time, float degradation);
};

}  // namespace game
