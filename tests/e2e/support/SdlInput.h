#pragma once
// SDL's events, joysticks and controllers started by the test itself, so that a headless game's
// platform reads whatever the test puts into SDL's queue, exactly as it reads a window's: key
// presses and releases as a keyboard sends them, and game controllers plugged in as SDL's
// virtual joysticks. Make it a base of the fixture (or declare it before the game) so that SDL
// outlives the engine; it stops SDL when it goes.

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "engine/platform/InputDevices.h"

namespace game::e2e {

class SdlInput {
public:
    SdlInput()
        : _started(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK |
                                     SDL_INIT_GAMECONTROLLER) == 0) {}
    ~SdlInput() {
        for (const int index : _plugged) {
            SDL_JoystickDetachVirtual(index);
        }
        if (_started) {
            SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
        }
        SDL_Quit();
    }
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    bool Started() const { return _started; }

    // A key goes down or up; the game sees it at the start of its next frame.
    static bool Key(SDL_Scancode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = key;
        event.key.keysym.sym = SDL_GetKeyFromScancode(key);
        return SDL_PushEvent(&event) == 1;
    }

    // Plugs in a gamepad SDL knows the layout of; answers its device index, or -1.
    int PlugGamepad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Gamepad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) {
            _plugged.push_back(index);
        }
        return index;
    }

    // Plugs in a six-channel RC transmitter of one model (the same GUID each time); answers its
    // device index, or -1.
    int PlugTransmitter() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 6;
        desc.nbuttons = 4;
        desc.vendor_id = 0x1209;
        desc.product_id = 0x4f54;
        desc.name = "Sky transmitter";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) {
            _plugged.push_back(index);
        }
        return index;
    }

    // Pulls a plugged device out again; the game sees it gone at the start of its next frame.
    bool Unplug(int index) {
        const auto it = std::find(_plugged.begin(), _plugged.end(), index);
        if (it == _plugged.end() || SDL_JoystickDetachVirtual(index) != 0) {
            return false;
        }
        _plugged.erase(it);
        return true;
    }

    // The plugged device as the platform has opened it (after a frame), or null.
    static SDL_Joystick* Opened(engine::InputDeviceKind kind) {
        for (const engine::InputDevice& device : engine::InputDevices::All()) {
            if (device.kind == kind) {
                return SDL_JoystickFromInstanceID(device.id);
            }
        }
        return nullptr;
    }

    // A stick pushed to `value` (-1..1; a controller's y grows downwards).
    static void SetAxis(SDL_Joystick* joystick, int axis, float value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value * 32767.0f));
    }

private:
    bool _started;
    std::vector<int> _plugged;
};

}  // namespace game::e2e
