#pragma once
// Frame stepping and service look-up shared by the fixtures that play the whole game in-process.

#include "engine/runtime/Engine.h"
#include "framework/core/Service.h"

namespace engine::testing {

// The project or scene service of that interface, or null when none is registered.
template <class TService>
TService* GameService() {
    norix::Service* container = norix::Service::Container();
    return container != nullptr ? container->GetSingle<TService>() : nullptr;
}

// Frames of `frame` seconds until `holds` answers true or `maxFrames` have run. The engine
// steps in lockstep with the work on other threads that the game awaits (the remote fetch while
// the game boots), so a frame budget holds on a loaded machine as on an idle one.
template <class TPredicate>
bool StepUntil(Engine& engine, float frame, TPredicate holds, int maxFrames) {
    for (int i = 0; i < maxFrames && !holds(); ++i) {
        engine.Step(frame);
    }
    return holds();
}

inline void StepFrames(Engine& engine, float frame, int count) {
    for (int i = 0; i < count; ++i) {
        engine.Step(frame);
    }
}

}  // namespace engine::testing
