#pragma once
// Runs frame-stepped routines for plain objects (services, states) on the project bootstrap,
// so they survive scene loads and end with the run.

#include <string_view>

#include "engine/core/Routine.h"
#include "framework/core/INorixService.h"
#include "framework/states/CoroutineHandle.h"

namespace norix {

class ICoroutineRunnerService : public virtual INorixService {
public:
    // Runs the routine at once up to its first wait; `name` is how the log lines call it.
    virtual CoroutineHandle StartCoroutine(engine::Routine routine,
                                           std::string_view name = "Routine") = 0;
    virtual void StopCoroutine(const CoroutineHandle& handle) = 0;
};

}  // namespace norix
