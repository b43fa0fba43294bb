#pragma once
// The window over the strike drone's camera: flight mode, speed and altitude every frame, the
// battery gauge, the four warnings, an interference overlay that thickens as the signal fades,
// and the frame-rate overlay when the player wants it. The two flight sticks live on the same
// template and work on their own. The HUD closes itself when the spawner reports no drone.

#include <limits>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DroneErrorType.h"
#include "game/core/IDrone.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/MovementId.h"
#include "game/ui/WindowBase.h"

namespace game {

class StrikeDroneHud final : public WindowBase {
public:
    StrikeDroneHud();

    // Binds the HUD to the spawner's current strike drone and rests every indicator.
    void Construct() override;
    void Update() override;
    void OnDestroy() override;

    void HandleLandUpdate(DroneErrorType error);
    // `value`: remaining charge, 1 = full.
    void HandleBatteryUpdate(DroneErrorType error, float value);
    // `alpha`: signal-loss strength 0..1, the overlay's opacity when above the authored one.
    void HandleNoSignalUpdate(DroneErrorType error, float alpha);
    // `value`: whole seconds until the drone is lost.
    void HandlePropellersUpdate(DroneErrorType error, int value);
    void HandleStrikeDroneSpawned(IDrone* drone);

    template <class V>
    void Reflect(V& v) {
        WindowBase::Reflect(v);
        v("_movement", _movement);
        v("_speed", _speed);
        v("_altitude", _altitude);
        v("_fps", _fps);
        v("_battery", _battery);
        v("_interference", _interference);
        v("_leftJoystick", _leftJoystick);
        v("_rightJoystick", _rightJoystick);
        v("_landNow", _landNow);
        v("_batteryInfo", _batteryInfo);
        v("_noSignal", _noSignal);
        v("_propellersDestroyed", _propellersDestroyed);
    }

protected:
    // Never uses the UI service, so the base step is not run.
    void Awake() override;

private:
    // A warning kind no event carries: the next report always rewrites its label.
    static constexpr auto kUnset = static_cast<DroneErrorType>(-1);

    void SubscribeDrone();
    void UnsubscribeDrone();
    static void ShowWarning(engine::ui::Text* label, DroneErrorType error, bool visible);

    engine::Ref<engine::ui::Text> _movement;
    engine::Ref<engine::ui::Text> _speed;
    engine::Ref<engine::ui::Text> _altitude;
    engine::Ref<engine::GameObject> _fps;
    engine::Ref<engine::ui::Image> _battery;
    engine::Ref<engine::ui::Image> _interference;
    engine::Ref<engine::GameObject> _leftJoystick;
    engine::Ref<engine::GameObject> _rightJoystick;
    engine::Ref<engine::ui::Text> _landNow;
    engine::Ref<engine::ui::Text> _batteryInfo;
    engine::Ref<engine::ui::Text> _noSignal;
    engine::Ref<engine::ui::Text> _propellersDestroyed;

    std::string _speedUnit;
    std::string _altitudeUnit;
    IDroneSpawnerService* _droneSpawner = nullptr;
    IDroneSetupService* _droneSetup = nullptr;
    IDrone* _strikeDrone = nullptr;
    float _interferenceDefaultAlpha = 0.0f;

    engine::Subscription _strikeDroneSpawned;
    engine::Subscription _landUpdate;
    engine::Subscription _batteryUpdate;
    engine::Subscription _interferenceUpdate;
    engine::Subscription _propellersUpdate;

    // What the labels show now; texts are rebuilt only when these change, not every frame.
    MovementId _shownMovement = static_cast<MovementId>(-1);
    int _shownSpeed = std::numeric_limits<int>::min();
    int _shownAltitude = std::numeric_limits<int>::min();
    DroneErrorType _shownLand = kUnset;
    DroneErrorType _shownBattery = kUnset;
    DroneErrorType _shownSignal = kUnset;
    DroneErrorType _shownPropellers = kUnset;
    int _shownPropellersValue = 0;
};

}  // namespace game
