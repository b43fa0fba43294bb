// The strike drone HUD over a launched (stand-in) drone: its resting state, the read-outs and
// warnings following the drone's events, closing with the drone, and its two flight sticks
// under two fingers at once.

#include "game/ui/StrikeDroneHud.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/testing/UiTestDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/drones/InputJoystick.h"
#include "tests/game/support/MissionRig.h"

namespace game {
namespace {

using testing::MissionRig;
using testing::StandInStrikeDrone;

// The HUD's widgets as the template wires them, found by their names under the HUD.
struct HudView {
    explicit HudView(StrikeDroneHud& hud) : root(hud.GetGameObject()) {}

    // Walks the path one name at a time among direct children: for "Battery/Fill" it finds
    // Battery, then Fill below it. It goes through the transforms and not an active-only search,
    // because most warnings are hidden when they are looked up. If two children share a name, the
    // last one is taken.
    engine::GameObject& Object(const std::string& path) const {
        engine::GameObject* object = &root;
        std::string rest = path;
        while (!rest.empty() && object != nullptr) {
            const auto slash = rest.find('/');
            const std::string name = rest.substr(0, slash);
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
            engine::GameObject* next = nullptr;
            for (engine::Transform* child : object->GetTransform().Children()) {
                if (child->GetGameObject().GetName() == name) {
                    next = &child->GetGameObject();
                }
            }
            object = next;
        }
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    const engine::ui::Text& Label(const std::string& path) const {
        return *Object(path).GetComponent<engine::ui::Text>();
    }
    // Looks at the widget's own flag only. A hidden parent does not count, so this tells what the
    // HUD set on that widget.
    bool Shown(const std::string& path) const { return Object(path).ActiveSelf(); }
    // The opacity is the fourth component of the colour, and it can be read even while the overlay
    // is hidden.
    float OverlayAlpha() const {
        return Object("Interference").GetComponent<engine::ui::Image>()->GetColor().w;
    }
    float Battery() const {
        return Object("Battery/Fill").GetComponent<engine::ui::Image>()->GetFillAmount();
    }

    engine::GameObject& root;
};

// The overlay's opacity as authored on the template.
float AuthoredOverlayAlpha(MissionRig& rig) {
    const engine::GameObject* prefab =
        rig.Engine()->GetResources().Load<engine::GameObject>("Ui/Windows/StrikeDroneHud");
    EXPECT_NE(prefab, nullptr);
    for (engine::Transform* child : prefab->GetTransform().Children()) {
        if (child->GetGameObject().GetName() == "Interference") {
            return child->GetGameObject().GetComponent<engine::ui::Image>()->GetColor().w;
        }
    }
    ADD_FAILURE() << "no Interference overlay on the template";
    return -1.0f;
}

// Launches a drone with the given settings and keeps pointers to it and to the HUD that opens over
// it. It owns neither, so both are usable only as long as the rig and the flight last.
struct Flight {
    explicit Flight(MissionRig& rig, SetupBool interference = SetupBool::On,
                    SetupBool fps = SetupBool::Off) {
        // The settings go in before the spawn because the HUD decides as it opens what to show.
        // Each setter takes its whole group, so the values that are not under test are read back
        // and passed through unchanged.
        IDroneSetupService& setup = rig.Setup();
        setup.SetVisualSettings(setup.Pixelation(), setup.Camera4by3(), interference);
        setup.SetDroneSettings(setup.GetDroneId(), setup.GetAmmunitionId(), setup.CameraAngle(),
                               setup.FOV(), fps);
        rig.Spawner().SpawnStrikeDrone();
        drone = rig.StrikeDrone();
        // The HUD is looked up after the spawn, as the launch is what opens it.
        hud = MissionRig::Hud();
        EXPECT_NE(drone, nullptr);
        EXPECT_NE(hud, nullptr);
    }

    StandInStrikeDrone* drone = nullptr;
    StrikeDroneHud* hud = nullptr;
};

const char* const kWarnings[] = {"Warnings/LandNow", "Warnings/BatteryInfo", "Warnings/NoSignal",
                                 "Warnings/PropellersDestroyed"};

TEST(StrikeDroneHud, RestsEveryIndicatorAfterConstructAndShowsWhatTheSetUpAsks) {
    struct Case {
        SetupBool interference;
        SetupBool fps;
    };
    // In each row one switch is on and the other off, so a HUD that mixes up the two settings
    // fails both.
    const Case cases[] = {{SetupBool::On, SetupBool::Off}, {SetupBool::Off, SetupBool::On}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("interference ") +
                     (c.interference == SetupBool::On ? "on" : "off") + ", fps " +
                     (c.fps == SetupBool::On ? "on" : "off"));
        MissionRig rig;
        // Taken from the template before the HUD exists, so nothing the HUD does can colour the
        // expected value.
        const float authored = AuthoredOverlayAlpha(rig);
        Flight flight(rig, c.interference, c.fps);
        ASSERT_NE(flight.hud, nullptr);
        const HudView view(*flight.hud);
        for (const char* warning : kWarnings) {
            EXPECT_FALSE(view.Shown(warning)) << warning;
        }
        EXPECT_EQ(view.Battery(), 1.0f) << "a full gauge";
        // The opacity must be the authored one even in the row where the overlay is hidden.
        EXPECT_EQ(view.OverlayAlpha(), authored);
        EXPECT_EQ(view.Shown("Interference"), c.interference == SetupBool::On);
        EXPECT_EQ(view.Shown("Fps"), c.fps == SetupBool::On);
    }
}

TEST(StrikeDroneHud, WarningsFollowTheDronesEvents) {
    MissionRig rig;
    const float authored = AuthoredOverlayAlpha(rig);
    // The overlay shows the larger of the authored and the reported opacity. If the authored value
    // were 0.8 or more, the report of 0.8 below would change nothing and its row would not test
    // the thickening.
    ASSERT_LT(authored, 0.8f) << "the cases below need a faint authored overlay";
    Flight flight(rig);
    ASSERT_NE(flight.hud, nullptr);
    StandInStrikeDrone& drone = *flight.drone;
    const HudView view(*flight.hud);

    struct Case {
        const char* what;
        std::function<void()> report;
        const char* label;
        std::string text;  // empty: the label is hidden
        float battery;
        float overlay;
    };
    // The rows run in order on one HUD, and what one leaves behind is part of the next. The gauge
    // falls 1.0, 0.3, 0.25, 0.0 and stays at 0.0 through all the later rows, since no other event
    // may touch it. The overlay goes to 0.8 and 1.0, then returns to the authored value, which is
    // its lower limit: a report of half that value leaves it as it was.
    const Case cases[] = {
        {"land now", [&] { drone.OnLandUpdate().Raise(DroneErrorType::LandNow); },
         "Warnings/LandNow", "LAND NOW", 1.0f, authored},
        {"landed again", [&] { drone.OnLandUpdate().Raise(DroneErrorType::None); },
         "Warnings/LandNow", "", 1.0f, authored},
        {"low battery", [&] { drone.OnBatteryUpdate().Raise(DroneErrorType::LowBattery, 0.3f); },
         "Warnings/BatteryInfo", "LOW BATTERY", 0.3f, authored},
        {"battery drains on",
         [&] { drone.OnBatteryUpdate().Raise(DroneErrorType::LowBattery, 0.25f); },
         "Warnings/BatteryInfo", "LOW BATTERY", 0.25f, authored},
        {"discharged",
         [&] { drone.OnBatteryUpdate().Raise(DroneErrorType::BatteryDischarged, 0.0f); },
         "Warnings/BatteryInfo", "BATTERY DISCHARGED", 0.0f, authored},
        {"interference thickens the overlay only",
         [&] { drone.OnInterferenceUpdate().Raise(DroneErrorType::Interference, 0.8f); },
         "Warnings/NoSignal", "", 0.0f, 0.8f},
        {"no signal", [&] { drone.OnInterferenceUpdate().Raise(DroneErrorType::NoSignal, 1.0f); },
         "Warnings/NoSignal", "NO SIGNAL", 0.0f, 1.0f},
        {"signal back", [&] { drone.OnInterferenceUpdate().Raise(DroneErrorType::None, 0.0f); },
         "Warnings/NoSignal", "", 0.0f, authored},
        {"faint interference keeps the authored opacity",
         [&] { drone.OnInterferenceUpdate().Raise(DroneErrorType::Interference, authored / 2); },
         "Warnings/NoSignal", "", 0.0f, authored},
        {"propellers broken",
         [&] { drone.OnPropellersUpdate().Raise(DroneErrorType::PropellersDestroyed, 2); },
         "Warnings/PropellersDestroyed", "PROPELLERS DESTROYED: LOSS IN 2 S", 0.0f, authored},
        {"countdown",
         [&] { drone.OnPropellersUpdate().Raise(DroneErrorType::PropellersDestroyed, 1); },
         "Warnings/PropellersDestroyed", "PROPELLERS DESTROYED: LOSS IN 1 S", 0.0f, authored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No frame runs after the report, so the HUD has to change its widgets within the event.
        c.report();
        // An empty text in the row means that the label must be hidden; its old text is then not
        // looked at.
        EXPECT_EQ(view.Shown(c.label), !c.text.empty());
        if (!c.text.empty()) {
            EXPECT_EQ(view.Label(c.label).GetText(), c.text);
        }
        EXPECT_FLOAT_EQ(view.Battery(), c.battery);
        EXPECT_FLOAT_EQ(view.OverlayAlpha(), c.overlay);
    }
}

TEST(StrikeDroneHud, WithInterferenceOffTheOverlayStaysHiddenButNoSignalShows) {
    MissionRig rig;
    Flight flight(rig, SetupBool::Off);
    ASSERT_NE(flight.hud, nullptr);
    const HudView view(*flight.hud);
    // Strong enough to thicken a visible overlay, so only the setting can be what keeps it hidden.
    flight.drone->OnInterferenceUpdate().Raise(DroneErrorType::Interference, 0.9f);
    EXPECT_FALSE(view.Shown("Interference"));
    // Losing the signal is reported through the same event but has its own label, which does not
    // depend on the interference setting.
    flight.drone->OnInterferenceUpdate().Raise(DroneErrorType::NoSignal, 1.0f);
    EXPECT_FALSE(view.Shown("Interference"));
    EXPECT_TRUE(view.Shown("Warnings/NoSignal"));
    EXPECT_EQ(view.Label("Warnings/NoSignal").GetText(), "NO SIGNAL");
}

TEST(StrikeDroneHud, ReadOutsFollowTheDroneAndTheFlightModeEveryFrame) {
    MissionRig rig;
    Flight flight(rig);
    ASSERT_NE(flight.hud, nullptr);
    const HudView view(*flight.hud);
    IDroneSetupService& setup = rig.Setup();

    struct Case {
        int speed;
        int altitude;
        MovementId mode;
        const char* speedText;
        const char* altitudeText;
        const char* modeText;
    };
    const Case cases[] = {
        {0, 0, MovementId::Casual, "0 km/h", "0 m", "Casual"},
        {57, 12, MovementId::Casual, "57 km/h", "12 m", "Casual"},
        {130, 148, MovementId::Acro, "130 km/h", "148 m", "Acro"},
        {4, -1, MovementId::Acro, "4 km/h", "-1 m", "Acro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speedText);
        // Speed and altitude are plain fields without an event, so the HUD has to read them anew
        // in each frame.
        flight.drone->speed = c.speed;
        flight.drone->altitude = c.altitude;
        // The mode is changed while the HUD is open, and only the mode: the inversion and the
        // sensitivities are passed back as they were. This catches a HUD that reads the mode once
        // when it opens.
        setup.SetMovementSettings(c.mode, setup.PitchInversion(), setup.YawSensitivity(),
                                  setup.PitchSensitivity(), setup.RollSensitivity());
        // One frame is needed for the read-outs. The last row also shows that a height below zero
        // is printed with its sign and not cut to 0.
        rig.Frames(1);
        EXPECT_EQ(view.Label("TopBar/Speed").GetText(), c.speedText);
        EXPECT_EQ(view.Label("TopBar/Altitude").GetText(), c.altitudeText);
        EXPECT_EQ(view.Label("TopBar/Movement").GetText(), c.modeText) << "untranslated";
    }
}

TEST(StrikeDroneHud, ClosesAndLetsGoOfTheDroneWhenTheSpawnerReportsNone) {
    MissionRig rig;
    Flight flight(rig);
    ASSERT_NE(flight.hud, nullptr);
    StandInStrikeDrone& drone = *flight.drone;
    // Exactly one listener, the HUD, so the zeros after the end can only mean that it has
    // unsubscribed.
    EXPECT_EQ(drone.OnLandUpdate().SubscriberCount(), 1u);
    EXPECT_EQ(drone.OnPropellersUpdate().SubscriberCount(), 1u);

    // The same event reports both a new drone and none. With a drone in it the HUD must stay open.
    rig.Spawner().OnStrikeDroneSpawned().Raise(&drone);
    EXPECT_EQ(MissionRig::Hud(), flight.hud) << "a drone report changes nothing";

    // The end of the drone makes the spawner report none. The HUD has to close and drop its four
    // subscriptions at once, so the checks that follow run before any frame.
    drone.Explode(EnemyId::None);
    EXPECT_EQ(MissionRig::Hud(), nullptr);
    EXPECT_EQ(drone.OnLandUpdate().SubscriberCount(), 0u) << "not listening to a drone that ended";
    EXPECT_EQ(drone.OnBatteryUpdate().SubscriberCount(), 0u);
    EXPECT_EQ(drone.OnInterferenceUpdate().SubscriberCount(), 0u);
    EXPECT_EQ(drone.OnPropellersUpdate().SubscriberCount(), 0u);
    // The HUD leaves in two stages: it lets go of the drone immediately, and of the spawner when
    // its object is destroyed in the next frame. The count is therefore taken between the two and
    // must drop by exactly one.
    const std::size_t listeners = rig.Spawner().OnStrikeDroneSpawned().SubscriberCount();
    rig.Frames(1);
    EXPECT_TRUE(engine::World::Current().FindObjectsOfType<StrikeDroneHud>().empty());
    EXPECT_EQ(rig.Spawner().OnStrikeDroneSpawned().SubscriberCount(), listeners - 1)
        << "the destroyed HUD left the spawner";
}

TEST(StrikeDroneHud, TwoFingersFlyBothSticksAtOnce) {
    // The screen size is shared by the whole process, so it is kept here and put back after the
    // rig is gone.
    const glm::ivec2 screenBefore{engine::Screen::Width(), engine::Screen::Height()};
    engine::Screen::SetSize(1280, 720);
    {
        MissionRig rig;
        engine::testing::UiTestDriver driver(*rig.Engine());
        Flight flight(rig);
        ASSERT_NE(flight.hud, nullptr);
        rig.Frames(1);
        const HudView view(*flight.hud);
        auto* left = view.Object("LeftJoystick").GetComponent<InputJoystick>();
        auto* right = view.Object("RightJoystick").GetComponent<InputJoystick>();
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        const engine::ui::Canvas* canvas =
            engine::World::Current().FindObjectOfType<engine::ui::Canvas>();
        ASSERT_NE(canvas, nullptr);
        // Turns a stick offset, where 1 is the rim, into a screen point. Half the background's
        // width is the radius in canvas units and the scale factor makes it pixels: with a width
        // of 200 and a scale of 0.5, an offset of 0.6 is 0.6 * 200 * 0.5 * 0.5 = 30 pixels. The
        // width serves for both axes.
        const auto at = [canvas](const JoystickBase& stick, glm::vec2 offset) {
            glm::vec2 centre{0.0f};
            EXPECT_TRUE(stick.Background()->LocalPointToScreenPoint({0.0f, 0.0f}, centre));
            return centre + offset * stick.Background()->GetSize().x * 0.5f * canvas->ScaleFactor();
        };
        constexpr int kFinger0 = 0;
        constexpr int kFinger1 = 1;

        // Both fingers are down before either moves, so each stick has to follow its own pointer
        // and not the latest one.
        driver.Press(kFinger0, at(*left, {0.0f, 0.0f}));
        driver.Press(kFinger1, at(*right, {0.0f, 0.0f}));
        // Both offsets stay inside the rim, with lengths of about 0.72 and 0.58, so the sticks can
        // report them without cutting them short.
        driver.Move(kFinger0, at(*left, {-0.4f, 0.6f}));
        driver.Move(kFinger1, at(*right, {0.5f, -0.3f}));
        rig.Frames(1);
        // The left stick gives throttle from its vertical and yaw from its horizontal axis, the
        // right one pitch and roll. The four values differ, so a swapped axis or stick is noticed.
        EXPECT_NEAR(rig.Input().ThrottleInput(), 0.6f, 0.02f);
        EXPECT_NEAR(rig.Input().YawInput(), -0.4f, 0.02f);
        EXPECT_NEAR(rig.Input().PitchInput(), -0.3f, 0.02f);
        EXPECT_NEAR(rig.Input().RollInput(), 0.5f, 0.02f);

        // Only the first finger is lifted. The second stick must keep its value, which shows that
        // a release is matched to its pointer.
        driver.Release(kFinger0, at(*left, {-0.4f, 0.6f}));
        rig.Frames(1);
        EXPECT_TRUE(rig.Input().IsLeftInputIdle()) << "the released stick centres";
        EXPECT_NEAR(rig.Input().RollInput(), 0.5f, 0.02f) << "the held one keeps its deflection";
        driver.Release(kFinger1, at(*right, {0.5f, -0.3f}));
        rig.Frames(1);
        // Idle as a whole only now, when both sticks are back at the centre.
        EXPECT_TRUE(rig.Input().IsInputIdle());
    }
    engine::Screen::SetSize(screenBefore.x, screenBefore.y);
}

}  // namespace
}  // namespace game
