/*
 * Feeds window events through WindowInput into a headless engine and checks what the game sees as
 * UI pointers, keys and pause calls. A test applies events, directly or through Send, and then
 * steps the engine so that a frame can act on them. Window positions run downwards from the top
 * while UI rectangles run upwards from the bottom, and WindowCentre converts between the two. The
 * keyboard and the screen are process-wide, so the fixture resets the first and restores the
 * second.
 */
#include "engine/platform/WindowInput.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Keyboard.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class PauseProbe final : public Behaviour {
public:
    // Keeps the calls in order, so a doubled pause shows up as an extra entry.
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// What the game sees of the space key in each Update.
class KeyProbe final : public Behaviour {
public:
    // Gets one entry per Update, so the index is the frame number since the probe was added.
    std::vector<bool> pressed;
    std::vector<bool> down;
    void Update() override {
        pressed.push_back(Keyboard::WasPressed(Key::Space));
        down.push_back(Keyboard::IsDown(Key::Space));
    }
};

// The UI showcase on a 1280 x 720 screen, headless, fed window events as the desktop back end
// would feed them.
class WindowInputTest : public ::testing::Test {
protected:
    WindowInputTest() : _engine(Options(_data.Path())), _input(_engine) {
        Keyboard::Reset();
        EXPECT_TRUE(_engine.Scenes().LoadScene("UiShowcase"));
        // One frame runs before a test reads rectangles or texts, so the scene has already been
        // updated once.
        _engine.Step();
    }
    ~WindowInputTest() override {
        Keyboard::Reset();
        Screen::SetSize(_width, _height);
    }

    // Static because it is called while _engine is still being constructed.
    static EngineOptions Options(const std::filesystem::path& data) {
        EngineOptions options;
        options.dataDir = data;
        options.assetsDir = SORTIE_REAL_ASSETS;
        options.width = 1280;
        options.height = 720;
        options.echoLog = false;
        return options;
    }

    // Returns the first match and throws when there is none, so a renamed scene object fails with
    // its name instead of a null access.
    GameObject& Find(std::string_view name) {
        for (const auto& object : _engine.GetWorld().Objects()) {
            if (object->GetName() == name) {
                return *object;
            }
        }
        throw std::runtime_error("no object " + std::string(name));
    }
    // The centre of an object's rectangle in window units: from the top-left, y down.
    glm::vec2 WindowCentre(std::string_view name) {
        // A rectangle with y 100 and height 40 has its centre at 120 from the bottom, which is 720
        // - 120 = 600 from the top.
        Rect r;
        EXPECT_TRUE(Find(name).GetComponent<ui::RectTransform>()->GetScreenRect(r));
        return {r.x + r.width * 0.5f, 720.0f - (r.y + r.height * 0.5f)};
    }
    const std::string& StatusText() { return Find("Status").GetComponent<ui::Text>()->GetText(); }

    // The position is in pixels for mouse events but in fractions of the window for fingers; focus
    // and minimise events leave it at the default.
    void Send(WindowEventType type, glm::vec2 position = {}, std::int64_t finger = 0) {
        WindowEvent event;
        event.type = type;
        event.position = position;
        event.finger = finger;
        _input.Apply(event);
    }

    // The order of these members matters. The old screen size is read before the engine is built,
    // _data exists before its path goes into the options, and _input comes after the engine it
    // refers to. Destruction runs the other way round.
    int _width = Screen::Width();
    int _height = Screen::Height();
    testing::TempDir _data;
    Engine _engine;
    WindowInput _input;
};

TEST_F(WindowInputTest, AMouseClickReachesTheButtonUnderItWithYFlipped) {
    const std::string before = StatusText();
    const glm::vec2 button = WindowCentre("LaunchButton");
    Send(WindowEventType::MouseMove, button);
    Send(WindowEventType::MouseDown, button);
    // Press and release get a frame each, so that the held state can be seen in between.
    _engine.Step();
    EXPECT_TRUE(ui::EventSystem::Current()->IsPointerDown(ui::EventSystem::kMouse));
    Send(WindowEventType::MouseUp, button);
    _engine.Step();
    EXPECT_NE(StatusText(), before) << "the launch button was clicked";
}

TEST_F(WindowInputTest, FingersArePointersOfTheirOwnInFractionsOfTheWindow) {
    const std::string before = StatusText();
    // Dividing by the window size turns pixels into fractions: (640, 360) would become (0.5, 0.5).
    const glm::vec2 button = WindowCentre("LaunchButton") / glm::vec2(1280.0f, 720.0f);
    Send(WindowEventType::FingerDown, {0.9f, 0.9f}, 1001);  // a thumb resting elsewhere
    Send(WindowEventType::FingerDown, button, 77);
    _engine.Step();
    ui::EventSystem& events = *ui::EventSystem::Current();
    EXPECT_TRUE(events.IsPointerDown(0)) << "the first finger is pointer 0";
    EXPECT_TRUE(events.IsPointerDown(1)) << "the second is pointer 1";
    EXPECT_FALSE(events.IsPointerDown(ui::EventSystem::kMouse));
    // Lifting a finger frees its index but does not renumber the others: 1001 stays pointer 0 and
    // index 1 becomes free for finger 78 below.
    Send(WindowEventType::FingerUp, button, 77);
    _engine.Step();
    EXPECT_NE(StatusText(), before) << "the second finger tapped the button";
    EXPECT_FALSE(events.IsPointerDown(1));
    EXPECT_TRUE(events.IsPointerDown(0)) << "the resting thumb is still down";

    Send(WindowEventType::FingerDown, {0.5f, 0.5f}, 78);
    _engine.Step();
    EXPECT_TRUE(events.IsPointerDown(1)) << "a new finger takes the lowest free index";
    Send(WindowEventType::FingerUp, {0.5f, 0.5f}, 999);  // never went down: ignored
    _engine.Step();
    EXPECT_TRUE(events.IsPointerDown(1));
}

TEST_F(WindowInputTest, FocusLossAndMinimisingPauseOnceAndReleaseEverything) {
    auto& probe = GameObject::Create("Probe").AddComponent<PauseProbe>();
    WindowEvent key;
    key.type = WindowEventType::KeyDown;
    key.key = Key::W;
    _input.Apply(key);
    Send(WindowEventType::MouseDown, {10, 10});
    _engine.Step();
    // These two must hold first, or the releases checked below would prove nothing.
    ASSERT_TRUE(Keyboard::IsDown(Key::W));
    ASSERT_TRUE(ui::EventSystem::Current()->IsPointerDown(ui::EventSystem::kMouse));

    // Both events are reasons to pause, but only the first may cause a call. The pause ends when
    // neither reason is left, so Restored alone is not enough.
    Send(WindowEventType::FocusLost);
    Send(WindowEventType::Minimised);
    _engine.Step();
    EXPECT_FALSE(Keyboard::IsDown(Key::W)) << "keys held when focus went are let go";
    EXPECT_FALSE(ui::EventSystem::Current()->IsPointerDown(ui::EventSystem::kMouse));
    EXPECT_TRUE(_input.IsMinimised());
    Send(WindowEventType::Restored);
    EXPECT_EQ(probe.calls, std::vector<bool>{true}) << "still without focus: still paused";
    // No Step follows, so the resume call has to arrive while the event is being applied.
    Send(WindowEventType::FocusGained);
    EXPECT_EQ(probe.calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(_input.IsMinimised());
}

TEST_F(WindowInputTest, AKeyPressIsSeenInTheFrameItArrivesForAndHeldAfter) {
    auto& probe = GameObject::Create("Keys").AddComponent<KeyProbe>();
    _engine.Step();
    WindowEvent key;
    key.type = WindowEventType::KeyDown;
    key.key = Key::Space;
    _input.Apply(key);
    _engine.Step();
    // A repeat keeps the key down but must not count as a new press, or holding space would
    // trigger its action again and again.
    key.repeat = true;
    _input.Apply(key);  // the window system repeats a held key
    _engine.Step();
    key.type = WindowEventType::KeyUp;
    key.repeat = false;
    _input.Apply(key);
    _engine.Step();
    // The four entries are the idle frame, the press, the repeat and the release.
    EXPECT_EQ(probe.pressed, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(probe.down, (std::vector<bool>{false, true, true, false}));
}

}  // namespace
}  // namespace engine
