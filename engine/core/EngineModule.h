#pragma once
// An engine subsystem created with every engine (window, UI, physics, audio, renderer...).
// A module registers itself from its own source file, so adding one never touches the engine:
//
//     ENGINE_REGISTER_MODULE(PhysicsModule, engine::ModuleOrder::Physics)
//
// (inside the module's own namespace). Modules are created in order after the world exists,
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

struct EngineModuleEntry {
    std::string_view name;
    int order = 0;
    EngineModuleFactory create = nullptr;
};

class EngineModules {
public:
    static bool Register(EngineModuleEntry entry);
    // Sorted by order, then by name, so runs are repeatable.
    static std::span<const EngineModuleEntry> All();
};

}  // namespace engine

#define ENGINE_REGISTER_MODULE(Type, Order)                                                       \
    namespace {                                                                                   \
    [[maybe_unused]] const bool engineModuleRegistered##Type = ::engine::EngineModules::Register( \
        {#Type, (Order), [](::engine::IEngine& host) -> std::unique_ptr<::engine::EngineModule> { \
             return std::make_unique<Type>(host);                                                 \
         }});                                                                                     \
    }
