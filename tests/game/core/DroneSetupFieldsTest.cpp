// The drone set-up's field table: every value in it reaches the service's setter of its group,
// the stored progress under its own name and the next start of the game, with nothing listed
// anywhere else.

#include "game/core/DroneSetupFields.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/services/DroneSetupService.h"
#include "tests/game/support/GameServicesRun.h"
#include "tests/game/support/SetupFieldValues.h"

namespace game {
namespace {

// Runs a drone set-up service in a test engine, changes one field at a time and follows the value
// into the set-up, the progress record, the stored JSON and the next start. The engine stays alive
// across Restart while the services are rebuilt, so the stored preferences are what links one
// start to the next. `setup` points into the current run and is assigned again by each Start.
struct Game {
    void Start() {
        run.emplace(engine);
        setup = &run->Add<IDroneSetupService>(std::make_unique<DroneSetupService>());
        run->Setup();
    }
    void Restart() {
        run.reset();
        Start();
    }
    nlohmann::json Stored() {
        return nlohmann::json::parse(engine->Prefs().GetString("ProgressData"));
    }

    // Declared before `run` so that it is destroyed after the services that were built on it.
    testing::GameTestEngine engine;
    std::optional<testing::GameServicesRun> run;
    DroneSetupService* setup = nullptr;
};

TEST(DroneSetupFields, NamesAndWidgetsAreUniqueAndTheSettingsDefaultIsTheFirstRun) {
    std::set<std::string_view> names;
    std::set<std::string_view> widgets;
    ForEachSetupField([&](const auto& field) {
        EXPECT_TRUE(names.insert(field.name).second) << field.name;
        // A value no screen shows (the rate numbers the preset fills) has no widget.
        if (field.group == SetupGroup::Rates) {
            EXPECT_TRUE(field.widget.empty()) << field.name;
        } else {
            EXPECT_TRUE(widgets.insert(field.widget).second) << field.widget;
        }
    });
    EXPECT_EQ(names.size(), kSetupFieldCount);
    // Only the DroneSetup part of the settings is compared with the first run.
    EXPECT_EQ(static_cast<const DroneSetup&>(DroneSetupSettings{}), FirstRunSetup());
}

TEST(DroneSetupFields, EveryFieldGoesThroughItsGroupsSetterIntoTheRecordAndSurvivesARestart) {
    ForEachSetupField([](const auto& field) {
        SCOPED_TRACE(std::string(field.name));
        Game game;
        game.Start();
        const DroneSetup before = game.setup->GetSetup();
        DroneSetup changed = before;
        // The field holds a pointer to member, which also selects the value in the progress record
        // below. The checks prove something only while OtherSetupValue returns a different value.
        changed.*field.member = testing::OtherSetupValue(before.*field.member);

        // Rates is not tried here, so for a Rates field all three setters must leave the set-up as
        // it was, and the call after the loop is the first to apply the change.
        for (const SetupGroup group :
             {SetupGroup::Drone, SetupGroup::Movement, SetupGroup::Visual}) {
            game.setup->SetSetup(group, changed);
            EXPECT_EQ(game.setup->GetSetup(), group == field.group ? changed : before)
                << "only the setter of its group " << static_cast<int>(group) << " takes it";
            // Puts the old value back so that the next group's setter starts from the same state.
            game.setup->SetSetup(group, before);
        }
        game.setup->SetSetup(field.group, changed);

        ProgressData record;
        game.setup->UpdateProgress(record);
        EXPECT_EQ(record.*field.member, changed.*field.member);

        game.Restart();
        const nlohmann::json stored = game.Stored();
        ASSERT_TRUE(stored.contains(std::string(field.name))) << "stored under its own name";
        EXPECT_EQ(stored[std::string(field.name)], nlohmann::json(changed.*field.member));
        EXPECT_EQ(game.setup->GetSetup(), changed) << "read back at the next start";
    });
}

}  // namespace
}  // namespace game
