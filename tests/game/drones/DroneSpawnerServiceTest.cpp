// The drone spawner of a mission scene: the scout drone and its HUD, strike drone launches at
// the spawn point with their HUD, and the order in which a drone's end reaches its listeners.

#include "game/drones/DroneSpawnerService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "framework/core/StringExtensions.h"
#include "tests/game/support/MissionRig.h"
#include "tests/game/support/RecordingWindow.h"
#include "tests/support/ConsoleCapture.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;
using testing::MissionRig;

std::vector<testing::RecordingWindow*> ScoutHuds() {
    std::vector<testing::RecordingWindow*> live;
    for (auto* window : engine::World::Current().FindObjectsOfType<testing::RecordingWindow>()) {
        // An object already marked for destruction can still be found by the search, but it no
        // longer counts as an open HUD.
        if (!window->GetGameObject().IsDestroyPending()) {
            live.push_back(window);
        }
    }
    return live;
}

// Every spawner event and what could be seen at that moment, as one line each.
struct EventJournal {
    // Both handlers capture this and the spawner by reference, so the journal must stay where it
    // was built and the spawner must outlive it.
    explicit EventJournal(IDroneSpawnerService& spawner) {
        spawned = spawner.OnStrikeDroneSpawned().Subscribe([&spawner, this](IDrone* drone) {
            // The spawn event is also raised with a null drone, to say that none is flying.
            // Whether the spawner still holds the old one at that moment is part of the recorded
            // line.
            if (drone == nullptr) {
                lines.push_back(std::string("spawned(none), current ") +
                                (spawner.GetStrikeDrone() == nullptr ? "none" : "still set"));
                return;
            }
            const auto* standIn = dynamic_cast<testing::StandInStrikeDrone*>(drone);
            lines.push_back(std::string("spawned(drone), constructed ") +
                            std::to_string(standIn != nullptr ? standIn->constructs : -1) +
                            ", HUD " + (MissionRig::Hud() != nullptr ? "open" : "missing") +
                            ", current " + (spawner.GetStrikeDrone() == drone ? "it" : "other"));
        });
        destroyed = spawner.OnStrikeDroneDestroyed().Subscribe(
            [&spawner, this](glm::vec3 position, EnemyId hit) {
                // Coordinates are cut to whole numbers to keep the text short and exact: (40.0,
                // 7.0, 120.0) becomes "40,7,120".
                lines.push_back("destroyed(" + std::to_string(static_cast<int>(position.x)) + "," +
                                std::to_string(static_cast<int>(position.y)) + "," +
                                std::to_string(static_cast<int>(position.z)) + ", " +
                                norix::StringExtensions::ToText(hit) + "), HUD " +
                                (MissionRig::Hud() != nullptr ? "open" : "closed"));
            });
    }

    // Declared before the subscriptions, so it is destroyed after them and outlasts the handles
    // whose handlers write into it.
    Strings lines;
    engine::Subscription spawned;
    engine::Subscription destroyed;
};

TEST(DroneSpawnerService, SpawnsTheScoutDroneAndOpensItsHud) {
    MissionRig rig;
    engine::testing::ConsoleCapture console;
    rig.Spawner().SpawnScoutDrone();

    ASSERT_NE(rig.ScoutDrone(), nullptr) << "the scout template's drone is the current scout";
    EXPECT_EQ(rig.ScoutDrone()->constructs, 1);
    const auto huds = ScoutHuds();
    // Fatal because the first element is read next. The count also catches a HUD that was opened
    // twice.
    ASSERT_EQ(huds.size(), 1u) << "the settings' ScoutDroneHud window is opened";
    EXPECT_EQ(huds[0]->Calls(), Strings{"Construct()"}) << "opened without a callback";
    EXPECT_EQ(console.Count(engine::LogKind::Error), 0);
    EXPECT_TRUE(console.Contains("Spawned 'Scout Drone'"));
}

// Follows one strike drone from launch to loss. The journal freezes the state seen inside each
// event, which could not be told from the state left afterwards.
TEST(DroneSpawnerService, LaunchAndLossReachTheListenersInOrder) {
    MissionRig rig;
    rig.Spawner().SpawnScoutDrone();
    // Subscribed after the scout drone is out and before the launch, so it holds strike drone
    // events alone.
    EventJournal journal(rig.Spawner());
    engine::testing::ConsoleCapture console;

    rig.Spawner().SpawnStrikeDrone();
    testing::StandInStrikeDrone* drone = rig.StrikeDrone();
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(journal.lines, Strings{"spawned(drone), constructed 1, HUD open, current it"})
        << "built, constructed and its HUD opened before anyone hears of it";
    EXPECT_EQ(drone->parentAtConstruct, "StrikeDroneSpawnPoint") << "created under the spawn point";
    EXPECT_EQ(drone->GetTransform().GetPosition(), MissionRig::kSpawnPosition);
    EXPECT_TRUE(console.Contains("Spawned 'Kamikaze'")) << "the drone type of the set-up";

    // The end comes at once, in the same frame as the launch.
    drone->GetTransform().SetPosition({40.0f, 7.0f, 120.0f});
    // Drops the launch line, so the next comparison holds just what the explosion causes.
    journal.lines.clear();
    drone->Explode(EnemyId::MediumTank);
    EXPECT_EQ(journal.lines, (Strings{"spawned(none), current still set",
                                      "destroyed(40,7,120, MediumTank), HUD closed"}))
        << "first that no drone flies, then where and what it hit";
    EXPECT_EQ(rig.Spawner().GetStrikeDrone(), nullptr);
    EXPECT_EQ(MissionRig::Hud(), nullptr) << "the strike HUD closed itself";
    // The listener outside the journal: the scout drone must have received the same position and
    // target, exactly once.
    ASSERT_EQ(rig.ScoutDrone()->losses.size(), 1u) << "the scout drone counts the loss";
    EXPECT_EQ(rig.ScoutDrone()->losses[0].position, glm::vec3(40.0f, 7.0f, 120.0f));
    EXPECT_EQ(rig.ScoutDrone()->losses[0].hit, EnemyId::MediumTank);
    EXPECT_TRUE(console.Contains("Destroy strike drone"));

    // A second report of the same end, as a contact in the same step would send, is dropped.
    rig.Spawner().DestroyStrikeDrone({0.0f, 0.0f, 0.0f}, EnemyId::Truck);
    EXPECT_EQ(journal.lines.size(), 2u) << "no second loss";
    EXPECT_EQ(rig.ScoutDrone()->losses.size(), 1u);
}

// A launch is refused while a drone flies and works again after its loss. The refusal is checked
// from every side: same pointer, one drone and one HUD in the world, no new event and a single
// warning.
TEST(DroneSpawnerService, NoSecondStrikeDroneWhileOneFlies) {
    MissionRig rig;
    rig.Spawner().SpawnScoutDrone();
    EventJournal journal(rig.Spawner());
    rig.Spawner().SpawnStrikeDrone();
    testing::StandInStrikeDrone* first = rig.StrikeDrone();
    ASSERT_NE(first, nullptr);

    engine::testing::ConsoleCapture console;
    rig.Spawner().SpawnStrikeDrone();
    EXPECT_EQ(rig.StrikeDrone(), first) << "the flying drone stays the current one";
    // Counts the objects in the world, since a second drone could exist without having become the
    // current one.
    EXPECT_EQ(engine::World::Current().FindObjectsOfType<testing::StandInStrikeDrone>().size(), 1u);
    EXPECT_EQ(engine::World::Current().FindObjectsOfType<StrikeDroneHud>().size(), 1u);
    EXPECT_EQ(journal.lines.size(), 1u) << "no second launch is announced";
    EXPECT_EQ(console.Count(engine::LogKind::Warning), 1);

    // Ends the first drone without naming an enemy. The pointer first is not used again after
    // this.
    first->Explode(EnemyId::None);
    rig.Frames(1);
    rig.Spawner().SpawnStrikeDrone();
    ASSERT_NE(rig.StrikeDrone(), nullptr) << "after the loss the next launch flies";
    // Shows a freshly made drone: the first one constructed a second time would report 2.
    EXPECT_EQ(rig.StrikeDrone()->constructs, 1);
    EXPECT_NE(MissionRig::Hud(), nullptr);
}

TEST(DroneSpawnerService, WithoutDebugItLogsNothingAndBehavesTheSame) {
    // Turns off only the debug flag; the other options of the rig keep their defaults.
    MissionRig rig({.debug = false});
    engine::testing::ConsoleCapture console;
    rig.Spawner().SpawnScoutDrone();
    rig.Spawner().SpawnStrikeDrone();
    ASSERT_NE(rig.StrikeDrone(), nullptr);
    rig.StrikeDrone()->Explode(EnemyId::Truck);
    // The streamed text is evaluated only when the check fails, that is, when there is at least
    // one line, so front() is never called on an empty list.
    EXPECT_TRUE(console.Lines().empty()) << console.Lines().front().text;
    EXPECT_EQ(rig.ScoutDrone()->losses.size(), 1u);
    EXPECT_EQ(rig.Spawner().GetStrikeDrone(), nullptr);
}

// Without the point the launch must leave nothing half done: no current drone, no event for the
// listeners and no HUD, just the message naming what the scene lacks.
TEST(DroneSpawnerService, WithoutASpawnPointALaunchPlacesNoDrone) {
    MissionRig rig({.spawnPoint = false});
    rig.Spawner().SpawnScoutDrone();
    EventJournal journal(rig.Spawner());
    engine::testing::ConsoleCapture console;
    rig.Spawner().SpawnStrikeDrone();
    EXPECT_EQ(rig.Spawner().GetStrikeDrone(), nullptr);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(MissionRig::Hud(), nullptr);
    EXPECT_TRUE(console.Contains("No 'StrikeDroneSpawnPoint' in the scene"));
}

// Finds the read-out by object names, HUD to TopBar to Speed, looking one level deep each time.
// Renaming or moving either object in the template ends in the failure below. The Speed object
// must carry a Text.
std::string SpeedText(const StrikeDroneHud& hud) {
    for (engine::Transform* bar : hud.GetGameObject().GetTransform().Children()) {
        if (bar->GetGameObject().GetName() != "TopBar") {
            continue;
        }
        for (engine::Transform* child : bar->Children()) {
            if (child->GetGameObject().GetName() == "Speed") {
                return child->GetGameObject().GetComponent<engine::ui::Text>()->GetText();
            }
        }
    }
    // A non-fatal failure, since the fatal macros need a function that returns void. The empty
    // text then lets the caller carry on to its own comparison.
    ADD_FAILURE() << "no TopBar/Speed on the HUD";
    return {};
}

TEST(DroneSpawnerService, LaunchesTheCatalogueStrikeDroneWithItsHud) {
    MissionRig rig({.realStrikeDrone = true});
    rig.Spawner().SpawnScoutDrone();
    EventJournal journal(rig.Spawner());
    rig.Spawner().SpawnStrikeDrone();
    IDrone* drone = rig.Spawner().GetStrikeDrone();
    ASSERT_NE(drone, nullptr) << "the Kamikaze template carries the strike drone";
    StrikeDroneHud* hud = MissionRig::Hud();
    ASSERT_NE(hud, nullptr);
    // Ten frames give the HUD time to close by mistake and the read-out time to be refreshed.
    rig.Frames(10);
    EXPECT_EQ(MissionRig::Hud(), hud) << "the HUD stays while the drone flies";
    // Text and speed are read with no frame in between, so both describe the same moment and can
    // be compared exactly.
    EXPECT_EQ(SpeedText(*hud), std::to_string(drone->Speed()) + " km/h")
        << "the drone's own read-out";

    drone->Explode(EnemyId::Truck);
    // One line for the launch and two for the end. Fatal, because the lines are then read by
    // index.
    ASSERT_EQ(journal.lines.size(), 3u);
    EXPECT_EQ(journal.lines[1], "spawned(none), current still set");
    // The drone has flown for ten frames, so its position is not a fixed number. Only the start
    // and the tail of the line are compared.
    EXPECT_EQ(journal.lines[2].rfind("destroyed(", 0), 0u) << journal.lines[2];
    EXPECT_NE(journal.lines[2].find("Truck), HUD closed"), std::string::npos) << journal.lines[2];
    EXPECT_EQ(rig.ScoutDrone()->losses.size(), 1u);
    // Two more frames, so that a second report of the same end arriving late would still be
    // counted.
    rig.Frames(2);
    EXPECT_EQ(rig.Spawner().GetStrikeDrone(), nullptr);
    EXPECT_EQ(rig.ScoutDrone()->losses.size(), 1u) << "one end, one loss";
}

}  // namespace
}  // namespace game
