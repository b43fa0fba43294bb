/*
 * Opens the window and its OpenGL context for a windowed run, then translates SDL's queue into
 * engine events each frame. PollEvents drains the queue through Handle, which gives most events to
 * _input as a WindowEvent, passes types it does not know to _devices, and sends size changes to
 * Screen through UpdateScreenSize. Render comes after the game has read the frame's keys and
 * clears their presses, so it must follow PollEvents within a frame. CloseWindow undoes whatever
 * part of OpenWindow succeeded and also serves as the destructor's work.
 */
#include "engine/platform/PlatformModule.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Console.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/IEngine.h"
#include "engine/platform/InputDevices.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WindowEvent.h"

namespace engine {

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;

Key KeyOf(SDL_Scancode code) {
    // Letters run without gaps in both enums, so the offset carries over: SDL_SCANCODE_C lies 2
    // past A and becomes Key::C. The letters in Key must stay together and in order.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    switch (code) {
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        default:
            // Keyboard's queries reject Key::None, so an unmapped key never reads as held.
            return Key::None;
    }
}

}  // namespace

PlatformModule::PlatformModule(IEngine& engine) : _engine(engine), _input(engine) {
    // Keyboard and InputDevices are static, so state from an earlier engine in the same process
    // would otherwise carry over.
    Keyboard::Reset();
    InputDevices::Clear();
    const EngineOptions& options = engine.Options();
    if (options.headless) {
        // A size given in part keeps the other dimension as Screen has it: a width of 800 alone
        // changes only the width.
        if (options.width || options.height) {
            Screen::SetSize(options.width.value_or(Screen::Width()),
                            options.height.value_or(Screen::Height()));
        }
        return;
    }
    OpenWindow();
}

PlatformModule::~PlatformModule() {
    CloseWindow();
}

void PlatformModule::OpenWindow() {
    const EngineOptions& options = _engine.Options();
    // Touches arrive as touches only; the UI sees each finger as its own pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A failure here throws before _startedSdl is set, so nothing later calls SDL_Quit for it.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(fmt::format("cannot start the video system: {}", SDL_GetError()));
    }
    _startedSdl = true;
    // Started apart from video so that a failure costs only the controllers, and the run goes on
    // with a warning.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Console::Warning(fmt::format("Game controllers are unavailable: {}", SDL_GetError()));
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    _window = SDL_CreateWindow("Sortie", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width.value_or(kDefaultWidth),
                               options.height.value_or(kDefaultHeight), flags);
    // This runs inside the constructor, and a constructor that throws gets no destructor call, so
    // CloseWindow is called by hand. The error text is copied first because shutting SDL down can
    // replace it.
    if (_window == nullptr) {
        const std::string error = SDL_GetError();
        CloseWindow();
        throw std::runtime_error(fmt::format("cannot open a window: {}", error));
    }
    _glContext = SDL_GL_CreateContext(_window);
    if (_glContext == nullptr) {
        const std::string error = SDL_GetError();
        CloseWindow();
        throw std::runtime_error(fmt::format("cannot create an OpenGL 3.3 context: {}", error));
    }
    // The glGetString calls and the swap interval below both act on the current context.
    SDL_GL_MakeCurrent(_window, _glContext);
    _shaderPrelude = "#version 330 core\n";
    _graphics = fmt::format("{} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    UpdateScreenSize();
    UpdateSwapInterval();
    Console::Info(fmt::format("Window {} x {} pixels, OpenGL {}", Screen::Width(), Screen::Height(),
                              _graphics));
}

// Goes in reverse order of opening: devices, context, window, then SDL itself, which the others
// depend on. Each handle is cleared once released, so a second call, such as the destructor's,
// skips those steps.
void PlatformModule::CloseWindow() {
    _devices.CloseAll();
    if (_glContext != nullptr) {
        SDL_GL_DeleteContext(_glContext);
        _glContext = nullptr;
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_startedSdl) {
        _startedSdl = false;
        SDL_Quit();
    }
}

void PlatformModule::Render() {
    // After LateUpdate: every behaviour has had its chance to see this frame's key presses.
    Keyboard::EndFrame();
}

void PlatformModule::SwapBuffers() {
    if (_window != nullptr) {
        SDL_GL_SwapWindow(_window);
    }
}

void PlatformModule::PollEvents() {
    if (_window != nullptr) {
        // Checked every frame, so a target frame rate changed during play takes effect at the next
        // poll.
        UpdateSwapInterval();
    } else if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        return;  // headless, and nobody started SDL
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
    }
}

// A case that breaks goes on to _input.Apply at the end; a case that returns has either dealt with
// the event already or dropped it.
void PlatformModule::Handle(const SDL_Event& event) {
    WindowEvent e;
    switch (event.type) {
        case SDL_QUIT:
            e.type = WindowEventType::Close;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // SDL sends this for size changes made by code as well as by the player, so one
                // case covers both.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateScreenSize();
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    e.type = WindowEventType::FocusLost;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    e.type = WindowEventType::FocusGained;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    e.type = WindowEventType::Minimised;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    e.type = WindowEventType::Restored;
                    break;
                // SDL also sends SDL_QUIT when the last window closes, so one click can produce
                // two Close events.
                case SDL_WINDOWEVENT_CLOSE:
                    e.type = WindowEventType::Close;
                    break;
                default:
                    return;
            }
            break;
        // Going to the background on a phone is treated as losing focus, and coming back as
        // regaining it.
        case SDL_APP_WILLENTERBACKGROUND:
            e.type = WindowEventType::FocusLost;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            e.type = WindowEventType::FocusGained;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.type = event.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
            // The scancode names the physical position, whatever the active layout prints there.
            // Held-down repeats are passed on too, marked by the repeat flag.
            e.key = KeyOf(event.key.keysym.scancode);
            e.repeat = event.key.repeat != 0;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes up from touches are dropped, because the finger events
            // already carry the same press. Other mouse buttons are ignored.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return;
            }
            e.type = event.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseDown
                                                       : WindowEventType::MouseUp;
            e.position = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            e.type = WindowEventType::MouseMove;
            e.position = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            // With natural scrolling SDL reports the wheel's values reversed, and this undoes it:
            // a flipped -1 becomes +1.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            e.type = WindowEventType::MouseWheel;
            e.position = {static_cast<float>(event.wheel.mouseX),
                          static_cast<float>(event.wheel.mouseY)};
            e.wheel = {flip * event.wheel.preciseX, flip * event.wheel.preciseY};
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            e.type = event.type == SDL_FINGERDOWN ? WindowEventType::FingerDown
                     : event.type == SDL_FINGERUP ? WindowEventType::FingerUp
                                                  : WindowEventType::FingerMove;
            // SDL gives finger positions as fractions of the window, 0 to 1, while the mouse cases
            // above store window units. The event type tells which unit the position holds.
            e.position = {event.tfinger.x, event.tfinger.y};
            e.finger = event.tfinger.fingerId;
            break;
        default:
            // Types not listed above, controller and joystick events among them, go to the device
            // handler and never reach _input.
            _devices.Handle(event);
            return;
    }
    _input.Apply(e);
}

void PlatformModule::UpdateScreenSize() {
    if (_window == nullptr) {
        return;
    }
    int windowWidth = 0;
    int windowHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(_window, &pixelWidth, &pixelHeight);
    // Returning here keeps the last real size, so nothing ever sees a screen of zero pixels from
    // this path.
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        return;  // minimised
    }
    // On high-density displays a window unit covers several pixels: a window 1280 units wide with
    // 2560 pixels gives a factor of 2. The mouse reports in units and Screen counts in pixels, so
    // the ratio must be renewed along with the size.
    _input.SetPixelsPerWindowUnit(
        {windowWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(windowWidth) : 1.0f,
         windowHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(windowHeight)
                          : 1.0f});
    Screen::SetSize(pixelWidth, pixelHeight);
}

void PlatformModule::UpdateSwapInterval() {
    // With a target frame rate the loop paces itself; without one the display does.
    const int wanted = Screen::TargetFrameRate() > 0 ? 0 : 1;
    // SDL is called only on a change. The starting value matches neither 0 nor 1, so the first
    // call always goes through.
    if (wanted != _swapInterval) {
        _swapInterval = wanted;
        SDL_GL_SetSwapInterval(wanted);
    }
}

}  // namespace engine
