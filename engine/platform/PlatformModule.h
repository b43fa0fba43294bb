#pragma once
// The desktop back end: in a windowed run, the SDL window with its OpenGL 3.3 core context, and
// every SDL event of the frame turned into engine terms (pointers for the UI, keys, plugged-in
// controllers and joysticks, screen size, pause on focus loss or minimise, quit on close or
// Escape). A headless run opens nothing: no window, no GL context, no audio, no SDL at all.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/platform/SdlDevices.h"
#include "engine/runtime/EngineModule.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;

class PlatformModule final : public EngineModule {
public:
    explicit PlatformModule(Engine& engine);
    ~PlatformModule() override;

    void PollEvents() override;

    bool HasWindow() const { return _window != nullptr; }
    // Minimised windows draw nothing.
    bool IsMinimised() const { return _minimised; }
    void SwapBuffers();
    // What goes before every shader source: the GLSL version line (and, on GL ES, the default
    // precision).
    std::string_view ShaderPrelude() const { return _shaderPrelude; }
    // "OpenGL 4.5 (Core Profile) Mesa ..." once a context exists.
    const std::string& GraphicsDescription() const { return _graphics; }

private:
    void OpenWindow();
    void CloseWindow();
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void UpdateScreenSize();
    void UpdatePause();
    void UpdateSwapInterval();
    glm::vec2 WindowToScreen(float x, float y) const;
    int FingerSlot(std::int64_t fingerId, bool allocate);

    Engine& _engine;
    SDL_Window* _window = nullptr;
    void* _glContext = nullptr;
    std::string _shaderPrelude;
    std::string _graphics;
    bool _focused = true;
    bool _minimised = false;
    int _swapInterval = -2;  // none set yet
    glm::vec2 _pixelsPerWindowUnit{1.0f};
    // SDL finger ids by touch pointer index; -1 is free.
    std::array<std::int64_t, 10> _fingers{};
    SdlDevices _devices;
};

}  // namespace engine
