#pragma once
// Frame stepping and service look-up shared by the fixtures that play the whole game in-process.

#include <chrono>
#include <thread>

#include "engine/runtime/Engine.h"
#include "framework/core/Service.h"

namespace engine::testing {

// The project or scene service of that interface, or null when none is registered.
template <class TService>
TService* GameService() {
    norix::Service* container = norix::Service::Container();
    return container != nullptr ? container->GetSingle<TService>() : nullptr;
}

// Frames of `frame` seconds until `holds` answers true or `maxFrames` have run.
template <class TPredicate>
bool StepUntil(Engine& engine, float frame, TPredicate holds, int maxFrames) {
    for (int i = 0; i < maxFrames && !holds(); ++i) {
        engine.Step(frame);
    }
    return holds();
}

// For waits on other threads, such as the remote fetch while the game boots: frames until
// `holds`, giving up only once `maxFrames` have run and `wall` has passed, so a loaded machine
// that starves the worker does not fail the wait. Each waiting frame also lends the worker a
// moment, so a busy machine does not pile up game time before the worker has run.
template <class TPredicate>
bool StepUntilReady(Engine& engine, float frame, TPredicate holds, int maxFrames,
                    std::chrono::seconds wall = std::chrono::seconds(30)) {
    const auto giveUp = std::chrono::steady_clock::now() + wall;
    for (int i = 0; !holds(); ++i) {
        if (i >= maxFrames && std::chrono::steady_clock::now() >= giveUp) {
            return false;
        }
        engine.Step(frame);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

inline void StepFrames(Engine& engine, float frame, int count) {
    for (int i = 0; i < count; ++i) {
        engine.Step(frame);
    }
}

}  // namespace engine::testing
