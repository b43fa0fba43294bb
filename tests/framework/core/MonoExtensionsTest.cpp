// Scene-object shortcuts (on a headless engine) and the rich-text colour mark-up.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "framework/core/MonoExtensions.h"
#include "tests/support/TestEngine.h"

namespace norix::monotest {

enum class Target { None = 0, Enemy = 1, Ground = 2 };
ENGINE_ENUM_NAMES(Target, None, Enemy, Ground)

enum class Surface { None = 0, Default = 1, Ground = 2 };
// Layer 0 is called "Default", and this enum has a member of that spelling with the value 1.
// Because the layer number and the member's value differ, the layer test can tell matching by name
// from matching by number.
ENGINE_ENUM_NAMES(Surface, None, Default, Ground)

class Probe : public engine::Behaviour {};

namespace {

// Each channel is scaled to 0..255 and written as two hex digits in the order red, green, blue,
// alpha.
TEST(MonoExtensions, ToTextColorWritesUpperCaseRgbaHex) {
    struct Case {
        glm::vec4 color;
        std::string_view expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In the second row 0.5 * 255 = 127.5 becomes 128, which is 80 in hex, and 0.25 * 255 = 63.75
    // becomes 64, which is 40. The third row gives every colour channel different digits, so
    // swapped channels would show, and its A to F digits pin the upper case.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f, 1.0f}, "<color=#FF0000FF>x</color>"},
        {{0.0f, 0.5f, 1.0f, 0.25f}, "<color=#0080FF40>x</color>"},  // 127.5 and 63.75 round up
        {{171 / 255.0f, 205 / 255.0f, 239 / 255.0f, 1.0f}, "<color=#ABCDEFFF>x</color>"},
        {{2.0f, -1.0f, nan, 1.0f}, "<color=#FF0000FF>x</color>"},  // clamped; NaN reads as 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MonoExtensions::ToTextColor("x", c.color), c.expected);
    }
    // Empty text is still wrapped, and zero channels keep both digits, so the code stays eight
    // digits long.
    EXPECT_EQ(MonoExtensions::ToTextColor("", {0, 0, 0, 0}), "<color=#00000000></color>");
}

TEST(MonoExtensions, SwitchesObjectsAndComponents) {
    // The engine is created before any object and, being the first local, is destroyed last.
    engine::testing::TestEngine engine;
    auto& object = engine::GameObject::Create("Drone");
    auto& probe = object.AddComponent<Probe>();

    // The call receives a component but switches the object that owns it. Switching back on goes
    // through the same component while its object is inactive, so that path must work too.
    MonoExtensions::SetActiveGameObject(probe, false);
    EXPECT_FALSE(object.ActiveSelf());
    MonoExtensions::SetActiveGameObject(probe, true);
    EXPECT_TRUE(object.ActiveSelf());

    MonoExtensions::SetActiveComponent(probe, false);
    EXPECT_FALSE(probe.IsEnabled());
    EXPECT_TRUE(object.ActiveSelf()) << "only the component goes off";
    MonoExtensions::SetActiveComponent(probe, true);
    EXPECT_TRUE(probe.IsEnabled());
}

TEST(MonoExtensions, TagIsEnumReadsTheTagAsAMember) {
    engine::testing::TestEngine engine;
    auto& object = engine::GameObject::Create("Hit");
    const auto& probe = object.AddComponent<Probe>();

    struct Case {
        std::string_view tag;
        Target compared;
        bool expected;
    };
    // A tag can match by member name or by number: "2" reads as Ground because Ground is 2. Names
    // are case-sensitive, so "enemy" names no member, reads as 0 and differs from Enemy, which is
    // 1.
    const Case cases[] = {
        {"Enemy", Target::Enemy, true},
        {"Enemy", Target::Ground, false},
        {"2", Target::Ground, true},
        {"Untagged", Target::None, true},  // names no member: reads as the value 0
        {"Untagged", Target::Enemy, false},
        {"enemy", Target::Enemy, false},
    };
    for (const auto& c : cases) {
        // The object is reused for all rows; each SetTag replaces the tag of the row before.
        object.SetTag(std::string(c.tag));
        EXPECT_EQ(MonoExtensions::TagIsEnum(probe, c.compared), c.expected)
            << "tag '" << c.tag << "'";
    }
}

TEST(MonoExtensions, LayerIsEnumReadsTheLayerNameAsAMember) {
    engine::testing::TestEngine engine;  // no collision matrix: only layer 0 has a name
    auto& object = engine::GameObject::Create("Hit");
    const auto& probe = object.AddComponent<Probe>();

    struct Case {
        int layer;
        Surface compared;
        bool expected;
    };
    // Layer 0 resolves through its name "Default" to the member with value 1, not to the member
    // whose value is 0. Layer 7 has no name, so it equals None and nothing else.
    const Case cases[] = {
        {0, Surface::Default, true},
        {0, Surface::Ground, false},
        {7, Surface::None, true},  // an unnamed layer reads as the value 0
        {7, Surface::Default, false},
    };
    for (const auto& c : cases) {
        object.SetLayer(c.layer);
        EXPECT_EQ(MonoExtensions::LayerIsEnum(probe, c.compared), c.expected)
            << "layer " << c.layer;
    }
}

}  // namespace
}  // namespace norix::monotest
