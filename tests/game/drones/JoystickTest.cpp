// The touch joysticks on a canvas, driven by pointers as a player's thumbs and the mouse drive
// them: dead zone, rim, axis restriction, snapping, the three kinds of base, several pointers at
// once, and the axes they write into the flight input.

#include "game/drones/InputJoystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/input/InputActionSet.h"
#include "engine/platform/InputDevices.h"
#include "engine/platform/Keyboard.h"
#include "engine/render/Camera.h"
#include "game/drones/JoystickBase.h"
#include "tests/game/drones/JoystickRig.h"
#include "tests/support/ConsoleCapture.h"

namespace game {
namespace {

using testing::JoystickRig;

// Pointer ids. Each id is followed separately, so pressing with two of them acts as two thumbs.
constexpr int kFinger0 = 0;
constexpr int kFinger1 = 1;
constexpr int kMouse = engine::ui::EventSystem::kMouse;

// An offset given by its angle clockwise from straight up, which is why x takes the sine and y the
// cosine. Degrees(45, 0.5) is about (0.354, 0.354), and 225 degrees gives the same lengths
// pointing down and left.
glm::vec2 Degrees(float fromUp, float length) {
    const float r = glm::radians(fromUp);
    return {length * std::sin(r), length * std::cos(r)};
}

// Compares each component on its own, not the distance between the points. A tolerance of 0
// demands exact equality, which the release checks use.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " (x)";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " (y)";
}

TEST(InputJoystick, DeflectionReadsAsTheTableSays) {
    struct Case {
        // Each case names only the settings it changes; the rest keep the defaults here, which
        // describe a fixed stick with no dead zone, no snapping and both axes free.
        const char* name;
        AxisType axis = AxisType::Both;
        float deadZone = 0.0f;
        // A snapped axis reads -1, 0 or 1 according to the direction of the push, while the knob
        // still shows the raw offset. With both axes free, a push 10 degrees from up gives x = 0
        // and y = 1, 45 degrees gives 1 on both, and 80 degrees gives x alone. On a one-axis stick
        // only the sign counts, so -0.2 reads -1.
        bool snapX = false;
        bool snapY = false;
        // Scales the knob's travel but not the reading: at 0.8 a push beyond the rim reads 1 while
        // the knob stops at 0.8 of the radius.
        float handleRange = 1.0f;
        JoystickType type = JoystickType::Fixed;
        glm::vec2 offset;      // of the pointer from the base's centre, in base radii
        glm::vec2 direction;   // Horizontal, Vertical as read
        glm::vec2 handle;      // the knob's offset, in base radii
        // Non-zero only for a dynamic base dragged past its threshold. With a threshold of 1 and
        // the pointer at 1.5 radii the base follows by the extra 0.5, which leaves the knob on the
        // rim.
        glm::vec2 baseMove{};  // how far the base went, in base radii
    };
    // Beyond the rim the offset is divided by its length: (-1.5, 2) has length 2.5 and reads
    // (-0.6, 0.8). The dead zone is tested on the length and does not rescale what passes it:
    // (0.1, 0.1) is about 0.14 long, under 0.2, and reads 0, while (0.3, -0.4) is 0.5 long and
    // reads unchanged. The axis restriction comes first, so a horizontal stick at (0.1, 0.9) is
    // left with 0.1 and stays in the dead zone.
    const Case cases[] = {
        {.name = "inside the dead zone",
         .deadZone = 0.2f,
         .offset = {0.1f, 0.1f},
         .direction = {0, 0},
         .handle = {0, 0}},
        {.name = "past the dead zone the raw deflection",
         .deadZone = 0.2f,
         .offset = {0.3f, -0.4f},
         .direction = {0.3f, -0.4f},
         .handle = {0.3f, -0.4f}},
        {.name = "beyond the rim a unit vector",
         .handleRange = 0.8f,
         .offset = {2.0f, 0.0f},
         .direction = {1, 0},
         .handle = {0.8f, 0}},
        {.name = "diagonal beyond the rim",
         .offset = {-1.5f, 2.0f},
         .direction = {-0.6f, 0.8f},
         .handle = {-0.6f, 0.8f}},
        {.name = "horizontal only drops y before the dead zone",
         .axis = AxisType::Horizontal,
         .deadZone = 0.2f,
         .offset = {0.1f, 0.9f},
         .direction = {0, 0},
         .handle = {0, 0}},
        {.name = "horizontal only",
         .axis = AxisType::Horizontal,
         .offset = {0.5f, 0.5f},
         .direction = {0.5f, 0},
         .handle = {0.5f, 0}},
        {.name = "vertical only",
         .axis = AxisType::Vertical,
         .offset = {0.5f, -0.5f},
         .direction = {0, -0.5f},
         .handle = {0, -0.5f}},
        {.name = "snapped at 45 degrees",
         .snapX = true,
         .snapY = true,
         .offset = Degrees(45.0f, 0.5f),
         .direction = {1, 1},
         .handle = Degrees(45.0f, 0.5f)},
        {.name = "snapped 10 degrees from up",
         .snapX = true,
         .snapY = true,
         .offset = Degrees(10.0f, 0.5f),
         .direction = {0, 1},
         .handle = Degrees(10.0f, 0.5f)},
        {.name = "snapped 80 degrees from up",
         .snapX = true,
         .snapY = true,
         .offset = Degrees(80.0f, 0.5f),
         .direction = {1, 0},
         .handle = Degrees(80.0f, 0.5f)},
        {.name = "snapped down-left",
         .snapX = true,
         .snapY = true,
         .offset = Degrees(225.0f, 0.5f),
         .direction = {-1, -1},
         .handle = Degrees(225.0f, 0.5f)},
        {.name = "snapped 170 degrees from up",
         .snapX = true,
         .snapY = true,
         .offset = Degrees(-170.0f, 0.5f),
         .direction = {0, -1},
         .handle = Degrees(-170.0f, 0.5f)},
        {.name = "snapped x only",
         .snapX = true,
         .offset = {0.3f, 0.4f},
         .direction = {1, 0.4f},
         .handle = {0.3f, 0.4f}},
        {.name = "snapped on a one-axis stick reads the sign",
         .axis = AxisType::Horizontal,
         .snapX = true,
         .snapY = true,
         .offset = {-0.2f, 0.9f},
         .direction = {-1, 0},
         .handle = {-0.2f, 0}},
        {.name = "dynamic past the threshold drags the base",
         .type = JoystickType::Dynamic,
         .offset = {1.5f, 0.0f},
         .direction = {1, 0},
         .handle = {1, 0},
         .baseMove = {0.5f, 0}},
        {.name = "dynamic within the threshold",
         .type = JoystickType::Dynamic,
         .offset = {0.0f, -0.8f},
         .direction = {0, -0.8f},
         .handle = {0, -0.8f}},
    };
    for (const Case& c : cases) {
        JoystickRig rig;
        InputJoystick& stick = rig.Place("LeftJoystick");
        stick.SetAxisType(c.axis);
        stick.SetDeadZone(c.deadZone);
        stick.SetSnap(c.snapX, c.snapY);
        stick.SetHandleRange(c.handleRange);
        stick.SetMoveThreshold(1.0f);
        // Taken before the mode changes and before any touch, as a base that is not fixed moves to
        // the pointer.
        const glm::vec2 home = stick.Background()->GetAnchoredPosition();
        // In canvas units, to match the anchored positions it divides. RadiusPixels also applies
        // the canvas scale and is meant for pointer positions.
        const float radius = stick.Background()->GetSize().x * 0.5f;
        // A dynamic base is shown at the touch: press where a fixed one would be, then move.
        stick.SetMode(c.type);
        const glm::vec2 press = rig.At(stick, {0.0f, 0.0f});
        rig.Driver().Press(kFinger0, press);
        // The press gets a frame of its own, so the stick handles it at the centre before the
        // pointer moves.
        rig.Frames(1);
        // Measured after the press, so that baseMove counts only the drag and not the jump to the
        // finger.
        const glm::vec2 base = stick.Background()->GetAnchoredPosition();
        rig.Driver().Move(kFinger0, press + c.offset * rig.RadiusPixels(stick));
        rig.Frames(1);

        ExpectNear(stick.Direction(), c.direction, 1e-4f, c.name);
        ExpectNear(stick.Handle()->GetAnchoredPosition() / radius, c.handle, 1e-4f,
                   std::string(c.name) + ": handle");
        ExpectNear((stick.Background()->GetAnchoredPosition() - base) / radius, c.baseMove, 1e-4f,
                   std::string(c.name) + ": base");
        // The left stick writes its vertical deflection to the throttle and its horizontal one to
        // the yaw.
        EXPECT_NEAR(rig.Input().ThrottleInput(), c.direction.y, 1e-4f) << c.name;
        EXPECT_NEAR(rig.Input().YawInput(), c.direction.x, 1e-4f) << c.name;
        if (c.type == JoystickType::Fixed) {
            ExpectNear(base, home, 1e-4f, std::string(c.name) + ": a fixed base stays home");
        }

        // Worked out from the press point once more. A dynamic base may have moved by now, and an
        // offset from its present centre would be a different place on the screen.
        rig.Driver().Release(kFinger0, press + c.offset * rig.RadiusPixels(stick));
        rig.Frames(1);
        // Exactly 0 and not merely close, because the flight input's idle checks allow practically
        // no tolerance.
        ExpectNear(stick.Direction(), {0, 0}, 0.0f, std::string(c.name) + ": released");
        ExpectNear(stick.Handle()->GetAnchoredPosition(), {0, 0}, 0.0f,
                   std::string(c.name) + ": handle centred");
        EXPECT_EQ(rig.Input().ThrottleInput(), 0.0f) << c.name << ": released writes 0";
        EXPECT_EQ(rig.Input().YawInput(), 0.0f) << c.name << ": released writes 0";
    }
}

TEST(InputJoystick, EachKindOfBaseShowsWhereItShould) {
    JoystickRig rig;
    InputJoystick& stick = rig.Place("LeftJoystick");
    engine::GameObject& base = stick.Background()->GetGameObject();
    const glm::vec2 home = stick.Background()->GetAnchoredPosition();
    EXPECT_TRUE(base.ActiveSelf()) << "the template's fixed base shows from the start";

    // One stick goes through the modes in turn without being rebuilt, so the checks after the loop
    // also show that its home position survives two kinds of moving base.
    for (const JoystickType type : {JoystickType::Floating, JoystickType::Dynamic}) {
        const std::string name(engine::EnumToString(type));
        stick.SetMode(type);
        EXPECT_FALSE(base.ActiveSelf()) << name << ": hidden until touched";
        // About 1.08 radii from the centre, so just outside the base's circle. A stick that
        // measured from its old centre would read a full deflection here; one that comes to the
        // finger reads 0.
        const glm::vec2 touch = rig.At(stick, {-0.9f, 0.6f});
        rig.Driver().Press(kFinger0, touch);
        rig.Frames(1);
        EXPECT_TRUE(base.ActiveSelf()) << name << ": shown on touch";
        ExpectNear(JoystickRig::Centre(stick), touch, 0.01f, name + ": under the finger");
        ExpectNear(stick.Direction(), {0, 0}, 1e-5f, name + ": centred under the finger");
        rig.Driver().Move(kFinger0, touch + glm::vec2(0.0f, 0.5f) * rig.RadiusPixels(stick));
        rig.Frames(1);
        ExpectNear(stick.Direction(), {0, 0.5f}, 1e-4f, name + ": deflected from the touch");
        rig.Driver().Release(kFinger0, touch);
        rig.Frames(1);
        EXPECT_FALSE(base.ActiveSelf()) << name << ": hidden again on release";
    }

    stick.SetMode(JoystickType::Fixed);
    EXPECT_TRUE(base.ActiveSelf()) << "fixed again: shown";
    ExpectNear(stick.Background()->GetAnchoredPosition(), home, 1e-4f, "fixed again: at home");
    // Pressing off-centre tells the kinds apart: a floating base would centre itself here and read
    // 0, while the fixed one reads 0.5 at once.
    rig.Driver().Press(kFinger0, rig.At(stick, {0.5f, 0.0f}));
    rig.Frames(1);
    ExpectNear(stick.Direction(), {0.5f, 0}, 1e-4f, "a fixed base measures from home");
}

TEST(InputJoystick, TwoThumbsWorkTwoSticksAtOnce) {
    JoystickRig rig;
    InputJoystick& left = rig.Place("LeftJoystick");
    InputJoystick& right = rig.Place("RightJoystick");
    // Both thumbs go down before either moves, so the two sticks are held together from the first
    // frame.
    rig.Driver().Press(kFinger0, rig.At(left, {0.0f, 0.0f}));
    rig.Driver().Press(kFinger1, rig.At(right, {0.0f, 0.0f}));
    rig.Frames(1);
    rig.Driver().Move(kFinger0, rig.At(left, {-0.3f, 0.7f}));
    rig.Driver().Move(kFinger1, rig.At(right, {0.5f, -0.2f}));
    rig.Frames(1);
    EXPECT_NEAR(rig.Input().ThrottleInput(), 0.7f, 1e-4f) << "left stick up";
    EXPECT_NEAR(rig.Input().YawInput(), -0.3f, 1e-4f) << "left stick left";
    EXPECT_NEAR(rig.Input().PitchInput(), -0.2f, 1e-4f) << "right stick down";
    EXPECT_NEAR(rig.Input().RollInput(), 0.5f, 1e-4f) << "right stick right";

    // The left thumb lifts; the right one wanders over the left half and keeps its stick.
    rig.Driver().Release(kFinger0, rig.At(left, {-0.3f, 0.7f}));
    // A pointer stays with the stick it pressed, even when it passes over another one.
    rig.Driver().Move(kFinger1, rig.At(left, {0.0f, 0.0f}));
    rig.Frames(1);
    EXPECT_EQ(rig.Input().ThrottleInput(), 0.0f);
    EXPECT_EQ(rig.Input().YawInput(), 0.0f);
    // The thumb is now far beyond the right stick's rim, so the reading is clamped to length 1 and
    // only the direction from one centre to the other remains.
    const glm::vec2 across = glm::normalize(JoystickRig::Centre(left) - JoystickRig::Centre(right));
    EXPECT_NEAR(rig.Input().RollInput(), across.x, 1e-4f) << "still the right stick, at its rim";
    EXPECT_NEAR(rig.Input().PitchInput(), across.y, 1e-4f);

    // The mouse takes the free stick while the thumb stays on the other.
    rig.Driver().Press(kMouse, rig.At(left, {0.25f, 0.0f}));
    rig.Frames(1);
    EXPECT_NEAR(rig.Input().YawInput(), 0.25f, 1e-4f) << "the mouse on the left stick";
    EXPECT_NEAR(rig.Input().RollInput(), across.x, 1e-4f) << "the thumb on the right one";
}

// Reads the throttle in every physics step, where the flight models read it.
class ThrottleProbe final : public engine::Behaviour {
public:
    // Keeps the value read by the latest physics step, for the test to compare with the axis after
    // the frame.
    void FixedUpdate() override { seen = input->ThrottleInput(); }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }

    // Not owned. It must be set before the first physics step, because FixedUpdate uses it without
    // a check.
    IInputWrapperService* input = nullptr;
    float seen = 0.0f;
};

// The transmitter's throttle channel, as the flight actions bind it.
constexpr int kTransmitter = 2;
// The same number as the device id above, but with a different meaning: this one is an axis on
// that device.
constexpr int kThrottleChannel = 2;

// Plugged in once the rig's engine has started (which forgets every device).
class PluggedTransmitter {
public:
    // Create this after the rig, or the engine's start would drop the device. It is then also
    // destroyed before the rig.
    PluggedTransmitter() {
        engine::Keyboard::Reset();
        engine::InputDevices::Add(kTransmitter, engine::InputDeviceKind::Joystick, "RC transmitter",
                                  8, 8);
    }
    ~PluggedTransmitter() {
        engine::Keyboard::Reset();
        engine::InputDevices::Clear();
    }
    // A copy's destructor would unplug the transmitter while the original is still in use.
    PluggedTransmitter(const PluggedTransmitter&) = delete;
    PluggedTransmitter& operator=(const PluggedTransmitter&) = delete;

    // Static because it works on the fixed device id; the value counts only while a transmitter is
    // plugged in.
    static void Throttle(float value) {
        engine::InputDevices::SetAxis(kTransmitter, kThrottleChannel, value);
    }
};

TEST(InputJoystick, AHeldStickWinsAndLettingGoHandsItsAxesBackOnce) {
    JoystickRig rig;
    PluggedTransmitter transmitter;
    const auto* actions =
        rig.Flight().Engine()->GetResources().Load<engine::InputActionSet>("Input/FlightActions");
    ASSERT_NE(actions, nullptr);
    // Supplies the expected value whenever the devices fly, so the test need not know how the
    // action shapes the raw channel.
    const engine::InputAction& throttleAction = *actions->FindAction("Throttle");
    InputJoystick& stick = rig.Place("LeftJoystick");
    ThrottleProbe& probe = engine::GameObject::Create("Probe").AddComponent<ThrottleProbe>();
    probe.input = &rig.Input();
    enum class Do { Nothing, Press, Move, Lift, Channel, KeyDown, KeyUp };
    // Marks the rows where the expected throttle is whatever the action reads at that moment, not
    // a fixed number.
    constexpr std::optional<float> kDevices = std::nullopt;  // what the throttle action reads
    struct Step {
        Do what;
        glm::vec2 at;   // stick deflection for Press and Move
        float channel;  // transmitter throttle for Channel
        bool held;
        std::optional<float> throttle;
        float yaw;
        const char* why;
    };
    // The rows build on one another, and columns that a row's action does not use are ignored. The
    // channel set to 0.9 under the finger therefore stays there through the move and the lift, and
    // letting go must bring back that latest value, not the 0.6 from before the press. Yaw has no
    // channel pushed, so it falls back to 0. The press at the centre shows that holding at 0 is
    // still holding: it masks the W key until the finger lifts.
    const Step steps[] = {
        {Do::Nothing, {}, 0, false, 0.0f, 0.0f, "nothing touched"},
        {Do::Channel, {}, 0.6f, false, kDevices, 0.0f, "an untouched stick leaves it alone"},
        {Do::Press, {0.3f, -0.5f}, 0, true, -0.5f, 0.3f, "a finger on the stick wins"},
        {Do::Channel, {}, 0.9f, true, -0.5f, 0.3f, "and keeps winning while it stays"},
        {Do::Move, {-0.4f, 0.2f}, 0, true, 0.2f, -0.4f, "the finger moves the axes"},
        {Do::Lift, {}, 0, false, kDevices, 0.0f, "let go: the channel's throttle, no yaw"},
        {Do::Channel, {}, 0.1f, false, kDevices, 0.0f, "released, the stick writes no more"},
        {Do::Channel, {}, 0.0f, false, 0.0f, 0.0f, "and the transmitter centres the axis"},
        {Do::KeyDown, {}, 0, false, 1.0f, 0.0f, "a held key flies, past its ramp"},
        {Do::Press,
         {0.0f, 0.0f},
         0,
         true,
         0.0f,
         0.0f,
         "a finger at the centre holds the axes at 0"},
        {Do::Lift, {}, 0, false, 1.0f, 0.0f, "let go with the key still held: the key flies"},
        {Do::KeyUp, {}, 0, false, 0.0f, 0.0f, "the key's ramp back to the centre"},
    };
    constexpr int kFinger = 0;
    // The last place the finger was, so that a lift happens where it rests and not somewhere new.
    glm::vec2 finger{0.0f};
    for (const Step& step : steps) {
        switch (step.what) {
            case Do::Nothing:
                break;
            case Do::Press:
                finger = rig.At(stick, step.at);
                rig.Driver().Press(kFinger, finger);
                break;
            case Do::Move:
                finger = rig.At(stick, step.at);
                rig.Driver().Move(kFinger, finger);
                break;
            case Do::Lift:
                rig.Driver().Release(kFinger, finger);
                break;
            case Do::Channel:
                PluggedTransmitter::Throttle(step.channel);
                break;
            case Do::KeyDown:
            // Both key rows share this branch; the comparison below gives true for down and false
            // for up.
            case Do::KeyUp:
                engine::Keyboard::SetKey(engine::Key::W, step.what == Do::KeyDown);
                break;
        }
        // The wait also leaves the finger motionless for several frames, so a stick that won only
        // in the frame of a touch event would fail.
        rig.Frames(10);  // 0.2 s: past any ramp
        const float throttle = step.throttle.value_or(throttleAction.ReadValue());
        // Guards the comparison below: if the action read 0, a released axis stuck at 0 would
        // match it and prove nothing.
        if (!step.throttle) {
            EXPECT_GT(std::abs(throttle), 0.05f) << step.why << ": the channel is pushed";
        }
        EXPECT_NEAR(rig.Input().ThrottleInput(), throttle, 1e-4f) << step.why;
        EXPECT_NEAR(rig.Input().YawInput(), step.yaw, 1e-4f) << step.why;
        // A value that is right at the end of a frame could still have been overwritten by the
        // devices while the physics ran. The probe catches that, as it reads at the moment the
        // flight models do.
        EXPECT_NEAR(probe.seen, throttle, 1e-4f) << step.why << ": what the physics steps read";
        EXPECT_EQ(stick.IsHeld(), step.held) << step.why;
    }
}

TEST(InputJoystick, AStickHeldWhenItsHudClosesLeavesNoAxisBehind) {
    JoystickRig rig;
    PluggedTransmitter transmitter;
    InputJoystick& left = rig.Place("LeftJoystick");
    InputJoystick& right = rig.Place("RightJoystick");
    // The template's base is fixed, so an off-centre press deflects it at once without a move.
    // Both offsets are shorter than 1, about 0.94 and 0.92, and so are read unclamped.
    rig.Driver().Press(0, rig.At(left, {0.5f, 0.8f}));
    rig.Driver().Press(1, rig.At(right, {-0.6f, -0.7f}));
    rig.Frames(1);
    // The rest of the test means nothing unless the sticks really hold their axes here, so a
    // failure stops it.
    ASSERT_NEAR(rig.Input().ThrottleInput(), 0.8f, 1e-4f);
    ASSERT_NEAR(rig.Input().RollInput(), -0.6f, 1e-4f);

    // The drone ends: its HUD goes with both thumbs still on the screen.
    engine::Destroy(left.GetGameObject());
    engine::Destroy(right.GetGameObject());
    // Gives the destruction a frame to take effect before the axes are read.
    rig.Frames(1);
    EXPECT_TRUE(rig.Input().IsInputIdle()) << "no stick axis outlives its HUD";
    // Idle axes alone do not show that the hold has ended, since an axis still held at 0 would
    // look the same. A pushed channel that gets through does.
    PluggedTransmitter::Throttle(0.4f);
    rig.Frames(1);
    const float channel = rig.Input().ThrottleInput();
    EXPECT_GT(channel, 0.3f) << "the devices fly the next drone";

    // The next drone's HUD, untouched, and the old thumbs lifting at last.
    InputJoystick& next = rig.Place("LeftJoystick");
    // These pointers pressed sticks that no longer exist. They lift over the new stick, which must
    // not take the release for its own.
    rig.Driver().Release(0, rig.At(next, {0.5f, 0.8f}));
    rig.Driver().Release(1, rig.At(next, {-0.6f, -0.7f}));
    rig.Frames(1);
    EXPECT_FALSE(next.IsHeld());
    // Exact equality with the value read before the new HUD was placed: a release that wrote
    // anything at all to the axis would show.
    EXPECT_EQ(rig.Input().ThrottleInput(), channel)
        << "lifting a thumb off nothing changes nothing";

    // A stick still held when the mission scene's services have gone goes quietly.
    rig.Driver().Press(0, rig.At(next, {0.2f, 0.2f}));
    rig.Frames(1);
    ASSERT_TRUE(next.IsHeld());
    // The input service is gone from here on, so the rig's Input must not be used again.
    rig.Flight().EndScene();
    engine::Destroy(next.GetGameObject());
    // Nothing is left to compare; the check is that destroying a held stick without its service
    // runs through to the end.
    rig.Frames(1);
}

TEST(InputJoystick, OnACameraCanvasInA4By3ViewportTheDeflectionStillMatches) {
    JoystickRig rig;
    engine::GameObject& cameraObject = engine::GameObject::Create("UICamera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    // Three quarters of 1280 is 960, and 960 by 720 is 4:3, centred with an eighth of the width
    // free on either side.
    camera.rect = {0.125f, 0.0f, 0.75f, 1.0f};
    rig.Canvas().SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    rig.Canvas().SetWorldCamera(&camera);
    // Placed only after the canvas has its camera, so the stick starts out on a camera canvas.
    InputJoystick& stick = rig.Place("RightJoystick");
    EXPECT_EQ(stick.CanvasCamera(), &camera);
    // Comes to 0.5, where the overlay canvas on the full screen has 2/3.
    EXPECT_NEAR(stick.CanvasScaleFactor(), 0.75f * 1280.0f / 1920.0f, 1e-5f)
        << "the canvas covers the narrowed viewport";
    rig.Driver().Press(kFinger0, rig.At(stick, {0.4f, 0.3f}));
    rig.Frames(1);
    // If the stick still used the full screen's 2/3, each component would shrink by 0.5 / (2/3) =
    // 0.75 and read (0.3, 0.225).
    ExpectNear(stick.Direction(), {0.4f, 0.3f}, 1e-4f, "measured in the canvas's own scale");
    EXPECT_NEAR(rig.Input().RollInput(), 0.4f, 1e-4f);
    EXPECT_NEAR(rig.Input().PitchInput(), 0.3f, 1e-4f);
}

TEST(JoystickBase, OutsideACanvasItReportsAndKeepsRunning) {
    JoystickRig rig;
    // Left at the top of the scene. The rig does have a canvas, but it is not a parent of this
    // object.
    engine::GameObject& object = engine::GameObject::Create("LostStick");
    object.AddComponent<engine::ui::RectTransform>();
    engine::GameObject& background = engine::GameObject::Create("Background");
    background.GetTransform().SetParent(&object.GetTransform(), false);
    auto& base = background.AddComponent<engine::ui::RectTransform>();
    // 200 units across gives a radius of 100, which makes the expected deflections below easy to
    // follow.
    base.SetSizeDelta({200.0f, 200.0f});
    engine::GameObject& handle = engine::GameObject::Create("Handle");
    handle.GetTransform().SetParent(&background.GetTransform(), false);
    auto& knob = handle.AddComponent<engine::ui::RectTransform>();
    // Listening begins before the stick exists, so the report is caught whether it comes when the
    // component is added or in its first frame.
    engine::testing::ConsoleCapture console;
    InputJoystick& stick = object.AddComponent<InputJoystick>();
    stick.SetParts(&base, &knob);
    // The first argument names the axis for vertical deflection and the second the one for
    // horizontal.
    stick.SetAxes(InputJoystickType::Throttle, InputJoystickType::Yaw);
    rig.Frames(1);
    EXPECT_TRUE(console.Contains("The Joystick is not placed inside a canvas"));
    EXPECT_EQ(stick.CanvasScaleFactor(), 1.0f);
    EXPECT_EQ(stick.CanvasCamera(), nullptr);
    // Nothing routes pointers to it; a direct press measures in unscaled units from the base.
    engine::ui::PointerEventData press;
    // With a radius of 100 and no scaling, 50 / 100 gives 0.5 to the right and -20 / 100 gives 0.2
    // downwards.
    press.position = {50.0f, -20.0f};
    stick.OnPointerDown(press);
    ExpectNear(stick.Direction(), {0.5f, -0.2f}, 1e-5f, "a scale factor of 1");
    ExpectNear(knob.GetAnchoredPosition(), {50.0f, -20.0f}, 1e-4f, "the knob follows");
    // The direction is already up to date after the press itself; the axes are checked only once a
    // frame has passed.
    rig.Frames(1);
    EXPECT_NEAR(rig.Input().ThrottleInput(), -0.2f, 1e-5f) << "and the axes are written";
    // Released by a direct call as well, since no pointer routing knows about this press.
    stick.OnPointerUp(press);
    rig.Frames(1);
    EXPECT_EQ(rig.Input().ThrottleInput(), 0.0f);
}

}  // namespace
}  // namespace game
