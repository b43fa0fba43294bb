/*
 * Keeps one shown flag per training step and derives the current step and its prompt from those
 * flags. Launched opens a flight and resets its measurements, Flew updates them until DroneLost,
 * and gates and hits set flags directly. Flags are never cleared, so a finished lesson survives a
 * lost drone, while a half-done climb or turn starts again.
 */
#include "game/training/TrainingCourse.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The shortest signed swing from one heading to another, -180..180.
float Swing(float from, float to) {
    // From 170 to -170 the difference is -340; adding 360 gives 20, a small step across the seam
    // instead of nearly a full circle.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    return delta;
}

}  // namespace

void TrainingCourse::Launched(float height, float headingDegrees) {
    Show(TrainingStep::Launch);
    _flying = true;
    _low = _high = height;
    _climbed = false;
    _heading = headingDegrees;
    _turned = 0.0f;
}

void TrainingCourse::Flew(float height, float headingDegrees) {
    if (!_flying) {
        return;
    }
    if (!_climbed) {
        _low = std::min(_low, height);
        // Starting at 10 m and sinking to 8 m, the climb counts at 14 m; if the peak is then 15 m,
        // the lesson is shown at 11 m.
        if (height - _low >= kClimbMetres) {
            _climbed = true;
            _high = height;
        }
    } else {
        _high = std::max(_high, height);
        if (_high - height >= kDescendMetres) {
            Show(TrainingStep::Climb);
        }
    }
    // Swings add up without sign, so 45 degrees left and 45 back right are enough.
    _turned += std::abs(Swing(_heading, headingDegrees));
    _heading = headingDegrees;
    if (_turned >= kTurnDegrees) {
        Show(TrainingStep::Turn);
    }
}

void TrainingCourse::DroneLost() {
    _flying = false;
}

void TrainingCourse::GatePassed() {
    ShowUpTo(TrainingStep::Gate);
}

void TrainingCourse::TargetHit(bool moving) {
    // A moving target is the harder shot: whoever hits one can hit one that stands.
    ShowUpTo(moving ? TrainingStep::MovingTarget : TrainingStep::StandingTarget);
}

void TrainingCourse::ShowUpTo(TrainingStep last) {
    for (auto step = Index(TrainingStep::Launch); step <= Index(last); ++step) {
        _shown[step] = true;
    }
}

TrainingStep TrainingCourse::Current() const {
    for (auto step = Index(TrainingStep::Launch); step < Index(TrainingStep::Done); ++step) {
        if (!_shown[step]) {
            return static_cast<TrainingStep>(step);
        }
    }
    return TrainingStep::Done;
}

std::string_view TrainingCourse::PromptKey() const {
    switch (Current()) {
        case TrainingStep::None:
        case TrainingStep::Launch:
            return "TrainingLaunch";
        case TrainingStep::Done:
            return "TrainingDone";
        case TrainingStep::Climb:
        case TrainingStep::Turn:
        case TrainingStep::Gate:
        case TrainingStep::StandingTarget:
        case TrainingStep::MovingTarget:
            break;
    }
    if (!_flying) {
        return "TrainingRelaunch";
    }
    switch (Current()) {
        case TrainingStep::Climb:
            return "TrainingClimb";
        case TrainingStep::Turn:
            return "TrainingTurn";
        case TrainingStep::Gate:
            return "TrainingGate";
        case TrainingStep::StandingTarget:
            return "TrainingStandingTarget";
        // Only MovingTarget gets here, as the first switch has already returned for None, Launch
        // and Done.
        default:
            return "TrainingMovingTarget";
    }
}

}  // namespace game
