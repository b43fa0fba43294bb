#pragma once
// The game controllers and joysticks SDL reports: each is opened when it is plugged in (a
// controller SDL knows the layout of as a controller, anything else as a plain joystick), kept
// in InputDevices with its axes and buttons, and closed when it is pulled out.

#include <vector>

union SDL_Event;

namespace engine {

class SdlDevices {
public:
    SdlDevices() = default;
    ~SdlDevices();
    SdlDevices(const SdlDevices&) = delete;
    SdlDevices& operator=(const SdlDevices&) = delete;

    // Device events only; anything else is ignored.
    void Handle(const SDL_Event& event);
    void CloseAll();

private:
    std::vector<void*> _controllers;  // SDL_GameController*
    std::vector<void*> _joysticks;    // SDL_Joystick*
};

}  // namespace engine
