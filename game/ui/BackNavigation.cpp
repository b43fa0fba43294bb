/*
 * Turns key, controller and application pause events into window actions. Update asks BackPressed
 * once a frame and hands a press to Back, which chooses by scene: a mission is recognised by its
 * drone spawner, looked up once in Start. Which windows are open is not stored but read from the
 * children of this object each time, so windows opened or closed elsewhere are taken into account.
 */
#include "game/ui/BackNavigation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputDevices.h"
#include "engine/platform/Keyboard.h"
#include "engine/runtime/Engine.h"
#include "framework/core/SingleService.h"
#include "game/core/IControllerService.h"
#include "game/ui/MenuWindow.h"
#include "game/ui/PauseWindow.h"

namespace game {

namespace {

// Quietly: the menu has no mission services, and that is no error.
template <class T>
T* ServiceOrNull() {
    return norix::SingleService<T>::Instance();
}

// The player's pause key and controller button (Escape and Start until rebound).
const ControlBindings& Bindings() {
    static const ControlBindings kDefaults;
    const auto* controllers = ServiceOrNull<IControllerService>();
    return controllers != nullptr ? controllers->Bindings() : kDefaults;
}

bool AnyStartDown() {
    // A negative number fails the range check below, which also keeps test() from throwing on an
    // index outside the bitset.
    const int button = Bindings().ButtonOf(BindingSlot::Pause);
    for (const engine::InputDevice& device : engine::InputDevices::All()) {
        if (device.kind == engine::InputDeviceKind::GameController && button >= 0 &&
            button < engine::InputDevice::kMaxButtons &&
            device.buttons.test(static_cast<std::size_t>(button))) {
            return true;
        }
    }
    return false;
}

}  // namespace

void BackNavigation::Start() {
    _ui = ServiceOrNull<IUIService>();
    // A scene service: only a mission scene has one.
    _droneSpawner = ServiceOrNull<IDroneSpawnerService>();
    // A button still held from the previous scene must not count as a press here.
    _startWasDown = AnyStartDown();
}

void BackNavigation::Update() {
    if (BackPressed()) {
        Back();
    }
}

void BackNavigation::OnApplicationPause(bool paused) {
    // Regaining the focus closes nothing, and a pause already open is not opened a second time.
    if (paused && InMission() && OpenPauseWindow() == nullptr) {
        OpenPause();
    }
}

bool BackNavigation::BackPressed() {
    // Only the change from up to down counts: held for three frames, the button gives true on the
    // first and false on the next two. The call stores the new state, so a second call in the same
    // frame would miss the press.
    const bool startDown = AnyStartDown();
    const bool startPressed = startDown && !_startWasDown;
    _startWasDown = startDown;
    // Escape and a phone's Back always go back; a rebound pause key pauses as well.
    return engine::Keyboard::WasPressed(engine::Key::Escape) ||
           engine::Keyboard::WasPressed(engine::Key::Back) ||
           engine::Keyboard::WasPressed(Bindings().KeyOf(BindingSlot::Pause)) || startPressed;
}

void BackNavigation::Back() {
    IWindow* top = TopWindow();
    if (InMission()) {
        PauseWindow* pause = OpenPauseWindow();
        if (pause == nullptr) {
            OpenPause();
        } else {
            // The pause itself resumes; a window opened over it goes back to the pause.
            top->Close();
        }
        return;
    }
    // The main menu is itself a window, so finding it on top means nothing is open over it.
    if (top == nullptr || dynamic_cast<MenuWindow*>(top) != nullptr) {
        engine::Engine::RequestQuit();
        return;
    }
    top->Close();
}

bool BackNavigation::InMission() const {
    return _droneSpawner != nullptr;
}

void BackNavigation::OpenPause() {
    if (_ui != nullptr) {
        _ui->CreateWindow(WindowId::PauseWindow);
    }
}

IWindow* BackNavigation::TopWindow() const {
    const auto children = GetGameObject().GetTransform().Children();
    // Later siblings are drawn over earlier ones, so the search runs from the last child back.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject& child = (*it)->GetGameObject();
        // A closed window may remain a child until its destruction is carried out; it must not be
        // closed again.
        if (child.IsDestroyPending() || !child.ActiveInHierarchy()) {
            continue;
        }
        if (auto* window = child.GetComponent<IWindow>()) {
            return window;
        }
    }
    return nullptr;
}

// Unlike TopWindow, this also finds a pause window that is inactive or covered by another.
PauseWindow* BackNavigation::OpenPauseWindow() const {
    for (const engine::Transform* child : GetGameObject().GetTransform().Children()) {
        if (!child->GetGameObject().IsDestroyPending()) {
            if (auto* pause = child->GetGameObject().GetComponent<PauseWindow>()) {
                return pause;
            }
        }
    }
    return nullptr;
}

}  // namespace game
