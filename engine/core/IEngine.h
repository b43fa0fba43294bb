#pragma once
// What a subsystem may ask of the running engine: its options and data folder, the world, its
// resources and scenes, the other modules, pausing and quitting. The composition itself
// (runtime/Engine) implements it and stands above every subsystem, so no subsystem needs it.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "engine/core/EngineModule.h"

namespace engine {

class Resources;
class SceneManager;
class World;
struct EngineOptions;

class IEngine {
public:
    virtual ~IEngine() = default;

    // The engine of this run; HasCurrent first where there may be none.
    static IEngine& Current() { return *_current; }
    static bool HasCurrent() { return _current != nullptr; }

    // Safe from a signal handler.
    static void RequestQuit() { _quit.store(true); }
    static bool QuitRequested() { return _quit.load(); }
    // The game's own start-up failed and cannot go on: the run ends with the failure status
    // instead of idling on an empty scene and reporting success.
    static void FailStart() {
        _startFailed.store(true);
        _quit.store(true);
    }
    static bool StartFailed() { return _startFailed.load(); }
    // For a process that runs the game again after a quit (tests).
    static void CancelQuitRequest() {
        _quit.store(false);
        _startFailed.store(false);
    }

    virtual const EngineOptions& Options() const = 0;
    virtual const std::filesystem::path& DataFolder() const = 0;
    virtual World& GetWorld() = 0;
    virtual Resources& GetResources() = 0;
    virtual SceneManager& Scenes() = 0;
    virtual void SetPaused(bool paused) = 0;

    // The how-manieth seed this run draws: a reproducible run numbers its draws from its own
    // start, whatever ran in the process before it.
    std::uint64_t NextSeedDraw() { return _seedDraws++; }

    // The module of that type, or null when this build or run has none.
    template <class T>
    T* Module() const {
        for (const auto& module : Modules()) {
            if (auto* found = dynamic_cast<T*>(module.get())) {
                return found;
            }
        }
        return nullptr;
    }

protected:
    virtual std::span<const std::unique_ptr<EngineModule>> Modules() const = 0;
    static void SetCurrent(IEngine* engine) { _current = engine; }

private:
    std::uint64_t _seedDraws = 0;
    static inline IEngine* _current = nullptr;
    static inline std::atomic<bool> _quit{false};
    static inline std::atomic<bool> _startFailed{false};
};

}  // namespace engine
