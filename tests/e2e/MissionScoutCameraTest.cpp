// The scout camera over DevPolygon under the player's fingers: it circles with the scout drone,
// turns by the drags on the scout HUD (less when zoomed in) and zooms with the HUD's zoom stick.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/drones/JoystickBase.h"
#include "tests/e2e/support/MissionScenario.h"

namespace game::e2e {
namespace {

// An angle in degrees brought into (-180, 180].
float Signed(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) {
        wrapped -= 360.0f;
    } else if (wrapped <= -180.0f) {
        wrapped += 360.0f;
    }
    return wrapped;
}

class MissionScoutCamera : public MissionScenario {
protected:
    void SetUp() override {
        MissionScenario::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        _camera = _scout->GetCamera();
        ASSERT_NE(_camera, nullptr);
        _minFov = _settings.value("MinFov", 0.0f);
        _maxFov = _settings.value("MaxFov", 0.0f);
        _sensibility = _settings.value("RotationSensibility", 0.0f);
        _zoomSpeed = _settings.value("ZoomSpeed", 0.0f);
        ASSERT_GT(_maxFov, _minFov);
        ASSERT_GT(_zoomSpeed, 0.0f);
    }

    float Pitch() const { return Signed(_camera->GetTransform().GetLocalEulerAngles().x); }
    float Yaw() const { return Signed(_camera->GetTransform().GetLocalEulerAngles().y); }
    // Lets the camera settle on what the drag asked for.
    void Settle() { _game.Frames(30); }
    bool DragView(glm::vec2 delta) {
        const bool placed = _game.Ui().Drag(_pilot.Hud("CameraInput"), delta);
        Settle();
        return placed;
    }

    // A thumb on the zoom stick, pushed `deflection` (-1..1) of the way up.
    bool HoldZoom(float deflection) {
        const std::string path = _pilot.Hud("FullInterface/Interface/ZoomInput");
        const auto* stick = _game.Ui().Find<JoystickBase>(path);
        const auto centre = _game.Ui().ScreenCenter(path + "/Background");
        if (stick == nullptr || stick->Background() == nullptr || !centre) {
            return false;
        }
        const float radius = stick->Background()->GetSize().y * 0.5f * stick->CanvasScaleFactor();
        const glm::vec2 point = *centre + glm::vec2(0.0f, deflection * radius);
        if (_zoomThumb) {
            _game.Ui().Move(kZoomThumb, point);
        } else {
            _game.Ui().Press(kZoomThumb, point);
        }
        _zoomThumb = point;
        return true;
    }
    void ReleaseZoom() {
        if (_zoomThumb) {
            _game.Ui().Release(kZoomThumb, *_zoomThumb);
            _zoomThumb.reset();
        }
    }
    int FramesFor(double seconds) const { return static_cast<int>(seconds / PlayedGame::kFrame); }

    static constexpr int kZoomThumb = 3;
    const engine::Camera* _camera = nullptr;
    float _minFov = 0.0f;
    float _maxFov = 0.0f;
    float _sensibility = 0.0f;
    float _zoomSpeed = 0.0f;
    std::optional<glm::vec2> _zoomThumb;
};

TEST_F(MissionScoutCamera, CirclesTurnsWithDragsAndZoomsWithItsStick) {
    const float startAngle = _settings.value("StartAngle", -1000.0f);
    const float rotationSpeed = _settings.value("RotationSpeed", 0.0f);
    const glm::vec2 screen(engine::Screen::Width(), engine::Screen::Height());

    // It starts looking down at the start angle, zoomed out.
    EXPECT_NEAR(Pitch(), startAngle, 0.5f);
    EXPECT_NEAR(Yaw(), 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(_camera->fieldOfView, _maxFov);

    // The scout drone circles the battlefield: its heading turns against the clock.
    const float headingBefore = _scout->GetTransform().GetEulerAngles().y;
    _game.Frames(FramesFor(5.0));
    EXPECT_NEAR(Signed(_scout->GetTransform().GetEulerAngles().y - headingBefore),
                -rotationSpeed * 5.0f, 0.3f);

    // A drag over a quarter of the screen's width turns the view by 2.5 times a quarter of the
    // field of view; one over a quarter of its height upwards lifts it by a quarter.
    ASSERT_TRUE(DragView({screen.x / 4.0f, 0.0f}));
    const float wideTurn = 0.25f * _sensibility * _maxFov * 2.5f;
    EXPECT_NEAR(Yaw(), wideTurn, 0.3f);
    EXPECT_NEAR(Pitch(), startAngle, 0.3f);
    ASSERT_TRUE(DragView({0.0f, screen.y / 4.0f}));
    EXPECT_NEAR(Pitch(), startAngle - 0.25f * _sensibility * _maxFov, 0.3f);
    EXPECT_NEAR(Yaw(), wideTurn, 0.3f);

    // The zoom stick pushed up narrows the view at its speed, and held there stops at the limit.
    ASSERT_TRUE(HoldZoom(0.9f));
    _game.Frames(1 + FramesFor(1.0));
    EXPECT_NEAR(_camera->fieldOfView, _maxFov - 0.9f * _zoomSpeed, 0.4f);
    _game.Frames(FramesFor((_maxFov - _minFov) / _zoomSpeed));
    EXPECT_FLOAT_EQ(_camera->fieldOfView, _minFov);
    ReleaseZoom();
    _game.Frames(2);
    EXPECT_FLOAT_EQ(_camera->fieldOfView, _minFov) << "a released stick holds the zoom";

    // Zoomed in, the same drag turns the view less.
    const float yawBefore = Yaw();
    ASSERT_TRUE(DragView({screen.x / 4.0f, 0.0f}));
    EXPECT_NEAR(Yaw() - yawBefore, 0.25f * _sensibility * _minFov * 2.5f, 0.1f);

    // Pulled down, the stick widens the view back to its limit.
    ASSERT_TRUE(HoldZoom(-0.9f));
    _game.Frames(FramesFor((_maxFov - _minFov) / _zoomSpeed + 1.0));
    EXPECT_FLOAT_EQ(_camera->fieldOfView, _maxFov);
    ReleaseZoom();
}

}  // namespace
}  // namespace game::e2e
