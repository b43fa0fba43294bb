#pragma once
// An engine subsystem created with every engine (window, UI, physics, audio, renderer...).
// Each subsystem registers its module from its registrar (RegisterPhysicsModule in
// engine/physics/PhysicsTypes.cpp), which RegisterEngineTypes calls before the first engine
// starts. Modules are created in order after the world exists,
// take part in the frame through the ILoopSystem hooks in that same order, and are destroyed in
// reverse after every object is gone.

#include <memory>
#include <span>
#include <string_view>

#include "engine/core/ILoopSystem.h"

namespace engine {

class IEngine;

class EngineModule : public ILoopSystem {
public:
    ~EngineModule() override = default;
};

// Where a module stands in the frame: input is polled first, the renderer draws last.
namespace ModuleOrder {
inline constexpr int Platform = 100;  // window, SDL events
inline constexpr int Input = 150;     // actions from devices
inline constexpr int Ui = 200;        // pointer routing, layout, UI draw lists
inline constexpr int Physics = 300;
inline constexpr int Navigation = 350;
inline constexpr int Audio = 400;
inline constexpr int Sdk = 500;
inline constexpr int Render = 900;
}  // namespace ModuleOrder

using EngineModuleFactory = std::unique_ptr<EngineModule> (*)(IEngine&);

// The factory of a module whose constructor takes the engine.
template <class Module>
std::unique_ptr<EngineModule> CreateModule(IEngine& host) {
    return std::make_unique<Module>(host);
}

struct EngineModuleEntry {
    std::string_view name;
    int order = 0;
    EngineModuleFactory create = nullptr;
};

class EngineModules {
public:
    // False, keeping the first, for a name already registered.
    static bool Register(EngineModuleEntry entry);
    // Sorted by order, then by name, so runs are repeatable.
    static std::span<const EngineModuleEntry> All();
};

}  // namespace engine
