// A strike drone flown in the whole game without touching the screen: keys pressed and held, and
// a gamepad plugged in, both arriving through SDL's queue as the platform reads them, while the
// strike HUD's on-screen sticks sit untouched on the screen. Then a whole strike flown with the
// keyboard alone, from the scout HUD's Launch to a counted hit.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include <glm/glm.hpp>

#include "game/core/IDrone.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/SetupBool.h"
#include "game/drones/InputJoystick.h"
#include "tests/e2e/support/KeyboardPilot.h"
#include "tests/e2e/support/MissionScenario.h"
#include "tests/e2e/support/SdlInput.h"

namespace game::e2e {
namespace {

// SDL comes first, so that it outlives the game.
class FlightByDevices : public SdlInput, public MissionScenario {
protected:
    void SetUp() override {
        ASSERT_TRUE(Started()) << SDL_GetError();
        MissionScenario::SetUp();
    }

    // Presses Launch; the strike drone, or null.
    IDrone* Launch() {
        auto* spawner = _game.Get<IDroneSpawnerService>();
        if (spawner == nullptr || !_game.ClickAndStep(_pilot.Hud(kLaunch)) ||
            !_pilot.CloseAdWhenAllowed()) {
            return nullptr;
        }
        return spawner->GetStrikeDrone();
    }
    IDrone* Drone() const {
        auto* spawner = _game.Get<IDroneSpawnerService>();
        return spawner != nullptr ? spawner->GetStrikeDrone() : nullptr;
    }

    // The strike HUD's two sticks, or nulls when the HUD is not up.
    std::array<const InputJoystick*, 2> Sticks() {
        const std::string hud(PlayedGame::kStrikeHud);
        return {_game.Ui().Find<InputJoystick>(hud + "LeftJoystick"),
                _game.Ui().Find<InputJoystick>(hud + "RightJoystick")};
    }
    ::testing::AssertionResult SticksShownAndUntouched() {
        for (const InputJoystick* stick : Sticks()) {
            if (stick == nullptr || !stick->GetGameObject().ActiveInHierarchy() ||
                stick->Background() == nullptr ||
                !stick->Background()->GetGameObject().ActiveInHierarchy()) {
                return ::testing::AssertionFailure() << "an on-screen stick is not on screen";
            }
            if (stick->IsHeld()) {
                return ::testing::AssertionFailure() << "an on-screen stick is held";
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Frames for `seconds` of game time; false if the drone or its sticks went meanwhile.
    bool Fly(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / PlayedGame::kFrame));
        for (int i = 0; i < frames; ++i) {
            _game.Frames(1);
            if (Drone() == nullptr || !SticksShownAndUntouched()) {
                return false;
            }
        }
        return true;
    }

    // The whole number the strike HUD shows before "km/h".
    int HudSpeed() const {
        const std::string text = _game.Label(std::string(PlayedGame::kStrikeHud) + "TopBar/Speed");
        return text.ends_with(" km/h") ? std::atoi(text.c_str()) : -1;
    }

    static constexpr std::string_view kLaunch = "FullInterface/Interface/Buttons/Launch";
};

// Where the drone's nose points, flattened: how far it has turned.
glm::vec2 Heading(const IDrone& drone) {
    const glm::vec3 forward = drone.GetTransform().Forward();
    return glm::normalize(glm::vec2(forward.x, forward.z));
}
// Degrees from `from` to `to`, positive to the right (clockwise seen from above).
float TurnedRight(glm::vec2 from, glm::vec2 to) {
    const float cross = from.y * to.x - from.x * to.y;
    return glm::degrees(std::atan2(cross, glm::dot(from, to)));
}

TEST_F(FlightByDevices, HeldKeysSpeedUpAndTurnTheDroneWithTheSticksOnScreen) {
    IDrone* drone = Launch();
    ASSERT_NE(drone, nullptr);
    ASSERT_TRUE(SticksShownAndUntouched());
    EXPECT_EQ(HudSpeed(), 0) << "resting at the launch point";

    ASSERT_TRUE(SdlInput::Key(SDL_SCANCODE_W, true));
    ASSERT_TRUE(Fly(2.0f)) << "the drone flies on for 2 s";
    const int flatOut = HudSpeed();
    EXPECT_GE(flatOut, 30) << "W held for 2 s (it used to leave the HUD at 0 km/h)";

    const glm::vec2 before = Heading(*drone);
    ASSERT_TRUE(SdlInput::Key(SDL_SCANCODE_D, true));
    ASSERT_TRUE(Fly(0.3f));
    const float turned = TurnedRight(before, Heading(*drone));
    EXPECT_GT(turned, 20.0f) << "D held for 0.3 s turns the nose right";
    EXPECT_LT(turned, 150.0f) << "but not yet half way round";

    ASSERT_TRUE(SdlInput::Key(SDL_SCANCODE_D, false));
    ASSERT_TRUE(Fly(0.3f));  // past the key's ramp back to the centre
    const glm::vec2 settled = Heading(*drone);
    ASSERT_TRUE(Fly(1.0f));
    EXPECT_LT(std::abs(TurnedRight(settled, Heading(*drone))), 1.0f)
        << "let go, the turn stops: no yaw is left behind";
    EXPECT_GE(HudSpeed(), flatOut * 4 / 5) << "W still held";

    ASSERT_TRUE(SdlInput::Key(SDL_SCANCODE_W, false));
    ASSERT_TRUE(Fly(2.0f));
    EXPECT_LT(HudSpeed(), flatOut / 2) << "W let go: the drone slows down";
}

TEST_F(FlightByDevices, AGamepadFliesTheDroneWithTheSticksOnScreen) {
    ASSERT_GE(PlugGamepad(), 0) << SDL_GetError();
    _game.Frames(1);
    SDL_Joystick* gamepad = Opened(engine::InputDeviceKind::GameController);
    ASSERT_NE(gamepad, nullptr) << "the platform opened the gamepad as a controller";
    IDrone* drone = Launch();
    ASSERT_NE(drone, nullptr);
    ASSERT_TRUE(SticksShownAndUntouched());

    SetAxis(gamepad, SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // left stick up: full power
    ASSERT_TRUE(Fly(2.0f));
    const int flatOut = HudSpeed();
    EXPECT_GE(flatOut, 30) << "the left stick held up for 2 s";

    const glm::vec2 before = Heading(*drone);
    SetAxis(gamepad, SDL_CONTROLLER_AXIS_LEFTX, -0.6f);  // and part way to the left
    ASSERT_TRUE(Fly(0.3f));
    const float turned = TurnedRight(before, Heading(*drone));
    EXPECT_LT(turned, -20.0f) << "the left stick to the left turns the nose left";
    EXPECT_GT(turned, -150.0f);

    SetAxis(gamepad, SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    _game.Frames(1);
    const glm::vec2 centred = Heading(*drone);
    ASSERT_TRUE(Fly(1.0f));
    EXPECT_LT(std::abs(TurnedRight(centred, Heading(*drone))), 1.0f)
        << "a centred stick stops the turn at once: analog axes are not ramped";
}

TEST_F(FlightByDevices, KeysAloneFlyFromLaunchToACountedHitOnATruck) {
    EnemyBase* truck = NextTarget("Truck");
    ASSERT_NE(truck, nullptr);
    const int startDrones = StartDrones();
    const auto* setup = _game.Get<IDroneSetupService>();
    ASSERT_NE(setup, nullptr);
    KeyboardPilot pilot(setup->PitchInversion() == SetupBool::On, PlayedGame::kFrame);
    pilot.SetAimHeight(1.5f);

    IDrone* drone = Launch();
    ASSERT_NE(drone, nullptr);
    int frames = 0;
    glm::vec3 lastSeen{0.0f};
    for (; frames < 30 * 40 && (drone = Drone()) != nullptr; ++frames) {
        ASSERT_TRUE(SticksShownAndUntouched()) << "frame " << frames;
        lastSeen = drone->GetTransform().GetPosition();
        pilot.Fly(drone->GetTransform(), truck->GetTransform().GetPosition());
        _game.Frames(1);
    }
    pilot.LetGo();
    _game.Frames(1);

    ASSERT_EQ(Drone(), nullptr) << "the drone still flies at " << lastSeen.x << ", " << lastSeen.y
                                << ", " << lastSeen.z;
    EXPECT_GT(frames, 30) << "too short a flight to tell";
    EXPECT_GT(pilot.Presses(), 2) << "the pilot steered with the keys";
    EXPECT_TRUE(truck->IsDestroyed())
        << "the drone ended at " << lastSeen.x << ", " << lastSeen.y << ", " << lastSeen.z
        << ", the truck at " << truck->GetTransform().GetPosition().x << ", "
        << truck->GetTransform().GetPosition().z;
    EXPECT_EQ(ObjectiveLine("Truck"), CountLine("Truck", 1)) << "the scout HUD counts the hit";
    EXPECT_EQ(HudLabel(kArsenal), ArsenalText(startDrones - 1));
    EXPECT_TRUE(_game.Shown(_pilot.Hud(kTargetHit)));
}

}  // namespace
}  // namespace game::e2e
