// Every warhead in the catalogue: its charge template and explosion template load and come alive
// without an error line, the charge carries its trigger on the drone layer, and the explosion is
// marked as one.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Resources.h"
#include "game/drones/AmmunitionController.h"
#include "game/drones/Explosive.h"
#include "game/services/AmmunitionStaticData.h"
#include "tests/game/drones/StrikeDroneRig.h"
#include "tests/support/ConsoleCapture.h"

namespace game::testing {
namespace {

// Returns the texts and not just a count, so that a failed comparison prints the offending
// messages.
std::vector<std::string> Errors(const engine::testing::ConsoleCapture& console) {
    std::vector<std::string> errors;
    for (const auto& line : console.Lines()) {
        if (line.kind == engine::LogKind::Error) {
            errors.push_back(line.text);
        }
    }
    return errors;
}

TEST(AmmunitionCatalogue, EveryEntryBringsUpItsChargeAndExplosionWithoutAnErrorLine) {
    StrikeDroneRig rig;
    // Starts after the rig is built, so only errors from the catalogue work below are counted.
    engine::testing::ConsoleCapture console;
    const std::vector<AmmunitionStaticData*> entries =
        engine::Resources::Current().LoadAll<AmmunitionStaticData>("Services/AmmunitionStaticData");
    // Collects what the loop meets. Compared at the end with the full expected set, it reveals a
    // missing warhead as well as an unexpected one.
    std::set<AmmunitionId> ids;
    for (const AmmunitionStaticData* data : entries) {
        // Fatal, because the next line already reads through the pointer.
        ASSERT_NE(data, nullptr);
        SCOPED_TRACE(engine::EnumToString(data->AmmunitionId));
        ids.insert(data->AmmunitionId);
        // The set-up service must hand out this very asset. If two assets shared an identifier,
        // one of them would fail here, which the set alone would not show.
        EXPECT_EQ(rig.Setup().GetStaticData(data->AmmunitionId), data);

        // The path comes from the asset's own data, so a mistyped path in the JSON ends the test
        // with that path in the message.
        const auto* prefab =
            norix::ResourcesExtensions::LoadResources<engine::GameObject>(data->Prefab);
        ASSERT_NE(prefab, nullptr) << data->Prefab;
        // Placed 5 units up and unrotated: the quaternion takes w first, so (1, 0, 0, 0) is the
        // identity.
        engine::GameObject& charge =
            rig.Factory().Instantiate(*prefab, glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0));
        ASSERT_NE(charge.GetComponent<AmmunitionController>(), nullptr);
        const auto* trigger = charge.GetComponent<engine::Collider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->IsTrigger());
        // Looked up by name, so the test does not depend on the layer's number.
        EXPECT_EQ(charge.GetLayer(), engine::LayerMask::NameToLayer("Drone"));

        const auto* explosivePrefab =
            norix::ResourcesExtensions::LoadResources<engine::GameObject>(data->ExplosivePrefab);
        ASSERT_NE(explosivePrefab, nullptr) << data->ExplosivePrefab;
        engine::GameObject& explosion =
            rig.Factory().Instantiate(*explosivePrefab, glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0));
        EXPECT_NE(explosion.GetComponent<Explosive>(), nullptr);
    }
    // Run before the errors are read, so that messages written only in the first steps after
    // creation count too.
    rig.Steps(3);  // the explosions come alive
    EXPECT_EQ(ids, (std::set<AmmunitionId>{AmmunitionId::PG7VS, AmmunitionId::OG7,
                                           AmmunitionId::TBG7B, AmmunitionId::RGD5}));
    // Compared with an empty list instead of checking for emptiness, so a failure shows each text.
    EXPECT_EQ(Errors(console), std::vector<std::string>{});
}

}  // namespace
}  // namespace game::testing
