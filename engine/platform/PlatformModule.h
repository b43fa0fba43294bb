#pragma once
// The desktop back end: in a windowed run, the SDL window with its OpenGL 3.3 core context, and
// every SDL event of the frame turned into engine terms (pointers for the UI, keys, plugged-in
// controllers and joysticks, screen size, pause on focus loss or minimise, quit on close). A
// headless run opens nothing: no window, no GL context, no audio, no SDL at all; but when the
// host process has started SDL's events itself (a test pushing key presses or plugging in a
// virtual joystick), the frame's events are read from SDL's queue just as in a window.

#include <string>
#include <string_view>

#include "engine/core/EngineModule.h"
#include "engine/platform/SdlDevices.h"
#include "engine/platform/WindowInput.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class IEngine;

class PlatformModule final : public EngineModule {
public:
    explicit PlatformModule(IEngine& engine);
    ~PlatformModule() override;

    void PollEvents() override;
    void Render() override;

    bool HasWindow() const { return _window != nullptr; }
    // Minimised windows draw nothing.
    bool IsMinimised() const { return _input.IsMinimised(); }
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
    void UpdateScreenSize();
    void UpdateSwapInterval();

    IEngine& _engine;
    SDL_Window* _window = nullptr;
    void* _glContext = nullptr;
    std::string _shaderPrelude;
    std::string _graphics;
    int _swapInterval = -2;    // none set yet
    bool _startedSdl = false;  // SDL is ours to stop; a host's SDL is left running
    WindowInput _input;
    SdlDevices _devices;
};

}  // namespace engine
