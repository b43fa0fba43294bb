/*
 * Turns SDL's device events into entries and values in InputDevices. A device that is added gets
 * opened, its handle goes into one of two lists, and it is registered under its SDL instance id;
 * axis and button events then write to that id, and a removal closes the handle and drops the
 * entry. InputDevices also serves as the record of what is already open, so the handle lists and
 * its entries have to change together. SDL must still be running when a handle is closed, which is
 * why the teardown asks SDL about each subsystem first.
 */
#include "engine/platform/SdlDevices.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/Console.h"
#include "engine/platform/InputDevices.h"

namespace engine {

namespace {
// Maps SDL's signed 16-bit range to -1..1. The negative side is one step longer, so -32768 gives
// about -1.00003 and the clamp brings it back to -1; 32767 gives exactly 1.
float AxisValue(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// The same text for every unit of one model, so a calibration follows the device.
std::string GuidText(SDL_Joystick* joystick) {
    // SDL writes a GUID as 32 hex digits, and the last byte holds the terminating zero.
    char text[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), text, sizeof(text));
    return text;
}
}  // namespace

SdlDevices::~SdlDevices() {
    CloseAll();
}

// May run more than once: the lists are emptied at the end, so the destructor closes nothing twice
// after an explicit call.
void SdlDevices::CloseAll() {
    // A system of SDL's that has stopped has freed every device of it still open.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        for (void* controller : _controllers) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
        }
    }
    if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        for (void* joystick : _joysticks) {
            SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick));
        }
    }
    _controllers.clear();
    _joysticks.clear();
    InputDevices::Clear();
}

void SdlDevices::Handle(const SDL_Event& event) {
    switch (event.type) {
        // For an added device `which` is an index into SDL's current device list, not the instance
        // id that later events carry.
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (controller == nullptr) {
                break;
            }
            // The instance id stays with the device while it is connected, whereas the index can
            // shift as others come and go, so everything is keyed by this id.
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (InputDevices::Find(id) != nullptr) {
                // SDL counts opens per device, so this close gives back only the extra one and the
                // handle already in the list stays valid.
                SDL_GameControllerClose(controller);  // already open
                break;
            }
            _controllers.push_back(controller);
            const char* name = SDL_GameControllerName(controller);
            // Axis and button counts come from SDL's fixed controller layout, not from the
            // hardware, so the indexes in controller events fit whatever the model.
            InputDevices::Add(id, InputDeviceKind::GameController, name ? name : "controller",
                              SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX,
                              GuidText(SDL_GameControllerGetJoystick(controller)));
            Console::Info(fmt::format("Game controller connected: {}", name ? name : "?"));
            break;
        }
        // SDL announces a controller through this event as well as through its own, so without the
        // check below it would be opened by both cases.
        case SDL_JOYDEVICEADDED: {
            if (SDL_IsGameController(event.jdevice.which) == SDL_TRUE) {
                break;  // opened as a controller
            }
            SDL_Joystick* joystick = SDL_JoystickOpen(event.jdevice.which);
            if (joystick == nullptr) {
                break;
            }
            const int id = SDL_JoystickInstanceID(joystick);
            if (InputDevices::Find(id) != nullptr) {
                SDL_JoystickClose(joystick);
                break;
            }
            _joysticks.push_back(joystick);
            const char* name = SDL_JoystickName(joystick);
            InputDevices::Add(id, InputDeviceKind::Joystick, name ? name : "joystick",
                              SDL_JoystickNumAxes(joystick), SDL_JoystickNumButtons(joystick),
                              GuidText(joystick));
            Console::Info(fmt::format("Joystick connected: {}", name ? name : "?"));
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_JOYDEVICEREMOVED: {
            // On removal `which` is already the instance id, so it can be looked up directly.
            const int id = event.type == SDL_CONTROLLERDEVICEREMOVED ? event.cdevice.which
                                                                     : event.jdevice.which;
            const InputDevice* device = InputDevices::Find(id);
            // An unplugged controller can raise both removal events; the first one does the work
            // and the second finds no entry and stops here.
            if (device == nullptr) {
                break;
            }
            Console::Info(fmt::format("Input device disconnected: {}", device->name));
            // The predicate closes the handle as it selects it, which works because erase_if tests
            // each element exactly once. The id is in one of the two lists, so the other pass
            // removes nothing.
            std::erase_if(_controllers, [id](void* c) {
                auto* controller = static_cast<SDL_GameController*>(c);
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != id) {
                    return false;
                }
                SDL_GameControllerClose(controller);
                return true;
            });
            std::erase_if(_joysticks, [id](void* j) {
                auto* joystick = static_cast<SDL_Joystick*>(j);
                if (SDL_JoystickInstanceID(joystick) != id) {
                    return false;
                }
                SDL_JoystickClose(joystick);
                return true;
            });
            InputDevices::Remove(id);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            InputDevices::SetAxis(event.caxis.which, event.caxis.axis,
                                  AxisValue(event.caxis.value));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            InputDevices::SetButton(event.cbutton.which, event.cbutton.button,
                                    event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_JOYAXISMOTION:
            // Controllers report through their own events as well; keep only plain joysticks.
            if (const InputDevice* d = InputDevices::Find(event.jaxis.which);
                d != nullptr && d->kind == InputDeviceKind::Joystick) {
                InputDevices::SetAxis(event.jaxis.which, event.jaxis.axis,
                                      AxisValue(event.jaxis.value));
            }
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            // The same filter as for axes: a controller's raw button numbers need not match the
            // controller layout, so letting them through could set the wrong button.
            if (const InputDevice* d = InputDevices::Find(event.jbutton.which);
                d != nullptr && d->kind == InputDeviceKind::Joystick) {
                InputDevices::SetButton(event.jbutton.which, event.jbutton.button,
                                        event.type == SDL_JOYBUTTONDOWN);
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
