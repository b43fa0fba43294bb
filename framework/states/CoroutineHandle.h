#pragma once
// What the routine runner hands back for a started routine: the engine's handle and the name
// the runner logs it by. Empty until a routine was started.

#include <string>
#include <utility>

#include "engine/core/Routine.h"

namespace norix {

class CoroutineHandle {
public:
    CoroutineHandle() = default;
    CoroutineHandle(engine::RoutineHandle routine, std::string name)
        : _routine(std::move(routine)), _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    bool IsRunning() const { return _routine.IsRunning(); }
    // A copy of the engine's handle; stopping it ends the same routine.
    engine::RoutineHandle Handle() const { return _routine; }

private:
    engine::RoutineHandle _routine;
    std::string _name;
};

}  // namespace norix
