#pragma once
// Watches the devices plugged in: every frame it asks only whether the list changed; when it did,
// each device that came is read through its model's stored calibration and announced, each that
// went is announced. The sticks of a device pulled out read 0 at once (the engine drops it); the
// notice tells the player why the drone stopped answering.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ITickable.h"
#include "framework/core/ServiceBase.h"
#include "framework/persistence/IPreferencesService.h"
#include "game/core/IControllerService.h"
#include "game/core/IUIService.h"
#include "game/drones/InputWrapperSettings.h"
#include "game/services/ControllerSettings.h"

namespace game {

class ControllerService final : public norix::ServiceBase,
                                public IControllerService,
                                public norix::ITickable {
public:
    ControllerService();

    void Inject() override;
    void Tick() override;

    DeviceCalibrationData GetCalibration(const engine::InputDevice& device) override;
    void SaveCalibration(const engine::InputDevice& device,
                         const DeviceCalibrationData& data) override;
    void ResetCalibration(const engine::InputDevice& device) override;
    ChannelSlots Slots(engine::InputDeviceKind kind) const override;
    std::array<float, 4> DefaultDeadBands() const override;
    const ControlBindings& Bindings() const override { return _bindings; }
    void SaveBindings(const ControlBindings& bindings) override;

    static constexpr std::string_view kBindingsKey = "ControlBindings";

    static constexpr std::string_view kConnectedKey = "DeviceConnected";
    static constexpr std::string_view kDisconnectedKey = "DeviceDisconnected";

protected:
    void Init() override;

private:
    struct Known {
        int id;
        std::string name;
    };
    std::string KeyOf(const engine::InputDevice& device) const;
    void Apply(const engine::InputDevice& device, const DeviceCalibrationData& data);
    void Notice(std::string_view key, const std::string& name);
    void ApplyBindings() const;

    std::string _sourceSettings = "Services/ControllerSettings";
    const ControllerSettings* _settings = nullptr;
    std::unique_ptr<ControllerSettings> _defaultSettings;
    const InputWrapperSettings* _input = nullptr;
    norix::IPreferencesService* _preferences = nullptr;
    IUIService* _ui = nullptr;
    std::uint64_t _generation = 0;
    bool _started = false;
    std::vector<Known> _known;
    ControlBindings _bindings;
};

}  // namespace game
