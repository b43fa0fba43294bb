#pragma once
// Shared pieces of the input tests: a clean keyboard and device list around each test, plugged-in
// stand-ins for a gamepad and an RC transmitter, and a recorder of an action's phases.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputAction.h"
#include "engine/platform/InputDevices.h"
#include "engine/platform/Keyboard.h"

namespace engine::testing {

class InputTest : public ::testing::Test {
protected:
    static constexpr int kGamepad = 1;
    static constexpr int kTransmitter = 2;

    InputTest() { ClearDevices(); }
    ~InputTest() override { ClearDevices(); }

    static void ClearDevices() {
        Keyboard::Reset();
        InputDevices::Clear();
    }
    static void PlugGamepad(int id = kGamepad) {
        InputDevices::Add(id, InputDeviceKind::GameController, "Gamepad", 6, 15);
    }
    static void PlugTransmitter(int id = kTransmitter) {
        InputDevices::Add(id, InputDeviceKind::Joystick, "RC transmitter", 8, 8);
    }
};

struct PhaseRecord {
    InputActionPhase phase;
    float value;
    bool operator==(const PhaseRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PhaseRecord& record) {
    return out << EnumToString(record.phase) << "(" << record.value << ")";
}

class PhaseRecorder {
public:
    explicit PhaseRecorder(InputAction& action) {
        auto record = [this](const InputActionContext& context) {
            EXPECT_EQ(context.action->Phase(), context.phase)
                << "the action is in the raised phase";
            _records.push_back({context.phase, context.ReadValue()});
        };
        _subscriptions.push_back(action.OnStarted().Subscribe(record));
        _subscriptions.push_back(action.OnPerformed().Subscribe(record));
        _subscriptions.push_back(action.OnCanceled().Subscribe(record));
    }

    // What was raised since the last call.
    std::vector<PhaseRecord> Take() { return std::exchange(_records, {}); }

private:
    std::vector<PhaseRecord> _records;
    std::vector<Subscription> _subscriptions;
};

}  // namespace engine::testing
