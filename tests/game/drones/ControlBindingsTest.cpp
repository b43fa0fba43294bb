// The player's keys and buttons: a rebind takes, a key or button another action holds is refused
// with that action named, Escape stays with pause, and the record reads back from its JSON.

#include "game/drones/ControlBindings.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <optional>
#include <string>

#include "framework/core/JsonExtensions.h"

namespace game {
namespace {

using engine::Key;

// One record runs through all the rows, so their order matters. ThrottleUp gives up W in the first
// row, which is why ThrottleDown can take W in the fourth, and a row moved or removed changes what
// the later ones should expect.
TEST(ControlBindings, RebindsFreeKeysAndNamesTheActionHoldingATakenOne) {
    struct Case {
        BindingSlot slot;
        Key key;
        // Empty when the rebind should be accepted, otherwise the slot that BindKey should name as
        // the reason for refusal. For Key::None that is the slot being bound itself, as no other
        // action is in the way.
        std::optional<BindingSlot> clash;
        const char* what;
    };
    const Case cases[] = {
        {BindingSlot::ThrottleUp, Key::I, std::nullopt, "a free key"},
        {BindingSlot::ThrottleUp, Key::I, std::nullopt, "the key it holds already"},
        {BindingSlot::YawLeft, Key::I, BindingSlot::ThrottleUp, "taken by throttle up now"},
        {BindingSlot::ThrottleDown, Key::W, std::nullopt, "W was freed by the first rebind"},
        {BindingSlot::Launch, Key::Up, BindingSlot::PitchUp, "an arrow of the pitch"},
        {BindingSlot::Launch, Key::Escape, BindingSlot::Pause, "Escape always goes back"},
        {BindingSlot::Pause, Key::P, std::nullopt, "pause moves to P"},
        {BindingSlot::EndFlight, Key::Escape, BindingSlot::Pause, "Escape is still pause's"},
        {BindingSlot::RollLeft, Key::None, BindingSlot::RollLeft, "no key is no binding"},
    };
    ControlBindings bindings;
    for (const Case& c : cases) {
        // The copy is taken before each call so that a refusal can be compared over the whole
        // record. A refused call that altered some other slot would fail too.
        const ControlBindings before = bindings;
        EXPECT_EQ(bindings.BindKey(c.slot, c.key), c.clash) << c.what;
        if (c.clash) {
            EXPECT_EQ(bindings, before) << c.what << ": a refused rebind changes nothing";
        } else {
            EXPECT_EQ(bindings.KeyOf(c.slot), c.key) << c.what;
        }
    }
    // Checked again after the last row, so a later rebind that disturbed an earlier one would show
    // here.
    EXPECT_EQ(bindings.KeyOf(BindingSlot::ThrottleDown), Key::W);
    EXPECT_EQ(bindings.KeyOf(BindingSlot::YawLeft), Key::A) << "the refused rebind left A";
}

TEST(ControlBindings, ButtonsGoToTheCommandsOnlyAndOnceEach) {
    ControlBindings bindings;
    EXPECT_EQ(bindings.ButtonOf(BindingSlot::Launch), 0);
    EXPECT_EQ(bindings.ButtonOf(BindingSlot::Pause), 6);
    EXPECT_EQ(bindings.ButtonOf(BindingSlot::RollLeft), ControlBindings::kNoButton);
    // Button 0 is still Launch's at this point, so the call is refused and EndFlight can go on to
    // ask for button 3.
    EXPECT_EQ(bindings.BindButton(BindingSlot::EndFlight, 0), BindingSlot::Launch);
    EXPECT_EQ(bindings.BindButton(BindingSlot::EndFlight, 3), std::nullopt);
    EXPECT_EQ(bindings.ButtonOf(BindingSlot::EndFlight), 3);
    EXPECT_EQ(bindings.BindButton(BindingSlot::Launch, 1), std::nullopt) << "freed by the move";
    // A slot that takes no buttons is refused by returning that same slot, and so is the negative
    // number below. A result equal to the slot passed in therefore means the request itself was
    // invalid, not that another action holds the button.
    EXPECT_EQ(bindings.BindButton(BindingSlot::PitchUp, 9), BindingSlot::PitchUp)
        << "the axes take no buttons";
    EXPECT_EQ(bindings.BindButton(BindingSlot::Pause, -1), BindingSlot::Pause);
}

TEST(ControlBindings, ReadsBackFromItsJsonAndKeepsDefaultsForMissingFields) {
    ControlBindings changed;
    // One key and one button are changed, so both kinds of field have to survive the round trip
    // with values that differ from the defaults.
    ASSERT_EQ(changed.BindKey(BindingSlot::RollRight, Key::L), std::nullopt);
    ASSERT_EQ(changed.BindButton(BindingSlot::Pause, 9), std::nullopt);
    const std::string text = norix::JsonExtensions::ToJson(changed);
    // Enumerations go by number, as in every record the game stores.
    EXPECT_NE(text.find(fmt::format("\"RollRight\":{}", static_cast<int>(Key::L))),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("PauseButton":9)"), std::string::npos) << text;
    // Whole records are compared, so the slots left alone must come back as they were as well.
    EXPECT_EQ(norix::JsonExtensions::FromJson<ControlBindings>(text), changed);

    // A record stored before a slot existed: the slot keeps its default.
    const auto partial = norix::JsonExtensions::FromJson<ControlBindings>(
        fmt::format("{{\"Launch\":{}}}", static_cast<int>(Key::Enter)));
    EXPECT_EQ(partial.KeyOf(BindingSlot::Launch), Key::Enter);
    EXPECT_EQ(partial.KeyOf(BindingSlot::ThrottleUp), Key::W) << "an older record lacks nothing";
}

}  // namespace
}  // namespace game
