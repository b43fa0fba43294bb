/*
 * Looks up, for each flight channel, which slot its action reads on the given kind of device, and
 * whether that binding inverts it.
 */
#include "game/drones/ChannelSlots.h"

#include "engine/input/InputAction.h"
#include "game/drones/InputWrapperSettings.h"

namespace game {

namespace {
// The first binding of the matching kind wins. A missing action, no such binding or another device
// kind gives the default slot of -1.
ChannelSlot SlotOf(const engine::InputActionRef& ref, engine::InputDeviceKind kind) {
    const engine::InputAction* action = ref.Get();
    if (action == nullptr) {
        return {};
    }
    for (const engine::InputBinding& binding : action->Bindings()) {
        if (kind == engine::InputDeviceKind::Joystick &&
            binding.source == engine::InputSource::Joystick) {
            return {binding.axis, binding.invert};
        }
        if (kind == engine::InputDeviceKind::GameController &&
            binding.source == engine::InputSource::GameController) {
            return {static_cast<int>(binding.stick), binding.invert};
        }
    }
    return {};
}
}  // namespace

ChannelSlots FlightChannelSlots(const InputWrapperSettings& settings,
                                engine::InputDeviceKind kind) {
    // The order must match ChannelIndex, which callers use to index the result.
    return {SlotOf(settings.InputThrottle, kind), SlotOf(settings.InputYaw, kind),
            SlotOf(settings.InputPitch, kind), SlotOf(settings.InputRoll, kind)};
}

}  // namespace game
