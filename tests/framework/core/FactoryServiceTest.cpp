// The factory on a headless engine: copies of a prefab template, by object and by component,
// at the root, under a parent and at a world pose, with the debug lines of its settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Resources.h"
#include "framework/core/FactoryService.h"
#include "framework/core/ProjectBehaviourBase.h"
#include "framework/core/SingleService.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestTypes.h"

namespace norix::factorytest {

// Copies a crate template through the factory interface, as a whole object or by one of its
// components, and checks what the copy took over. The fixture starts an engine, loads the template
// and then begins capturing the console; each of its tests makes one copy and compares scene,
// parent, pose and field values, plus the single debug line the call wrote. The two small
// component types carry the numbers that show the template's fields were copied. The last test
// starts an engine of its own on temporary settings and checks the registration instead.
class CrateMarker final : public engine::Behaviour {
public:
    int Power = 0;
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("Power", Power);
    }
};

class CrateLid final : public engine::Behaviour {
public:
    int Hinge = 0;
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("Hinge", Hinge);
    }
};

}  // namespace norix::factorytest

SORTIE_TEST_TYPE(norix::factorytest::CrateMarker);
SORTIE_TEST_TYPE(norix::factorytest::CrateLid);

namespace norix::factorytest {
namespace {

class FactoryServiceTest : public ::testing::Test {
protected:
    FactoryServiceTest()
        : _template(_engine->GetResources().Load<engine::GameObject>("FactoryTest/Crate")) {}

    // The member order matters: the constructor loads the template through the engine, so the
    // engine has to be built before the pointer is set.
    testing::FrameworkTestEngine _engine;
    engine::GameObject* _template;
    // Starts capturing only after the engine is up and the template is loaded, so the tests can
    // expect exactly one line for their one call.
    engine::testing::ConsoleCapture _console;
    FactoryService _service;  // "Norix/FactorySettings" of the test assets has Debug on
    // The tests call through the interface, the same way that users of the registered service
    // reach it.
    IFactoryService& _factory = _service;
};

TEST_F(FactoryServiceTest, CopiesAnObjectTemplateIntoTheActiveScene) {
    ASSERT_NE(_template, nullptr);
    engine::GameObject& copy = _factory.Instantiate(*_template);

    EXPECT_NE(&copy, _template);
    EXPECT_EQ(copy.GetName(), "Crate");
    EXPECT_EQ(copy.GetScene(), &_engine->GetWorld().ActiveScene());
    EXPECT_EQ(copy.GetTransform().GetParent(), nullptr);
    EXPECT_EQ(copy.GetTransform().GetPosition(), glm::vec3(0, 0, 5)) << "placed as the template";
    ASSERT_NE(copy.Find("Lid"), nullptr) << "children come along";
    ASSERT_NE(copy.GetComponent<CrateMarker>(), nullptr);
    // 3 differs from the in-class default of 0, so it can only have come from the template.
    EXPECT_EQ(copy.GetComponent<CrateMarker>()->Power, 3);

    ASSERT_EQ(_console.Lines().size(), 1u);
    EXPECT_EQ(_console.Lines()[0].text, "Instantiate 'GameObject'");
}

TEST_F(FactoryServiceTest, AComponentTemplateGivesTheCopysCounterpart) {
    ASSERT_NE(_template, nullptr);
    // The template here is a component on the child, not on the crate's root object, so the test
    // shows which object gets copied.
    const CrateLid& lidTemplate = *_template->Find("Lid")->GetComponent<CrateLid>();

    CrateLid& lid = _factory.Instantiate(lidTemplate);

    EXPECT_NE(&lid, &lidTemplate);
    EXPECT_EQ(lid.Hinge, 7);
    EXPECT_EQ(lid.GetGameObject().GetName(), "Lid");
    EXPECT_EQ(lid.GetGameObject().GetScene(), &_engine->GetWorld().ActiveScene());
    EXPECT_EQ(lid.GetTransform().GetParent(), nullptr) << "the copy of a child is a root";
    ASSERT_EQ(_console.Lines().size(), 1u);
    EXPECT_EQ(_console.Lines()[0].text, "Instantiate 'CrateLid'");
}

TEST_F(FactoryServiceTest, UnderAParentKeepsTheTemplatesLocalPlacement) {
    ASSERT_NE(_template, nullptr);
    engine::GameObject& parent = engine::GameObject::Create("Hangar");
    // A parent away from the origin makes local and world positions differ; at the origin the two
    // checks below could not tell them apart.
    parent.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});

    CrateMarker& marker =
        _factory.Instantiate(*_template->GetComponent<CrateMarker>(), parent.GetTransform());

    EXPECT_EQ(marker.GetTransform().GetParent(), &parent.GetTransform());
    EXPECT_EQ(marker.GetTransform().GetLocalPosition(), glm::vec3(0, 0, 5));
    // World position is the parent's plus the local one, as the parent is neither turned nor
    // scaled: (1, 2, 3) + (0, 0, 5) = (1, 2, 8).
    EXPECT_EQ(marker.GetTransform().GetPosition(), glm::vec3(1, 2, 8));
    ASSERT_EQ(_console.Lines().size(), 1u);
    EXPECT_EQ(_console.Lines()[0].text, "Instantiate 'CrateMarker' on '(1.00, 2.00, 3.00)'")
        << "names the parent's world position";
}

TEST_F(FactoryServiceTest, AtAWorldPoseNamesThePosition) {
    ASSERT_NE(_template, nullptr);
    const glm::quat turned = engine::QuatFromEuler({0.0f, 90.0f, 0.0f});

    engine::GameObject& copy = _factory.Instantiate(*_template, {-4.5f, 0.0f, 10.0f}, turned);

    EXPECT_EQ(copy.GetTransform().GetPosition(), glm::vec3(-4.5f, 0.0f, 10.0f));
    const glm::quat rotation = copy.GetTransform().GetRotation();
    // For unit quaternions a dot product of 1 means the same rotation, and the tolerance allows
    // for rounding on the way through the transform.
    EXPECT_NEAR(glm::dot(rotation, turned), 1.0f, 1e-6f);
    ASSERT_EQ(_console.Lines().size(), 1u);
    EXPECT_EQ(_console.Lines()[0].text, "Instantiate 'GameObject' on '(-4.50, 0.00, 10.00)'");
}

// Adds nothing to the base class; it exists because the base needs a concrete type to be added to
// an object.
class TestBootstrap final : public ProjectBehaviourBase {};

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    // An output stream does not create missing folders, so they are made first. The stream is a
    // temporary, so the text is flushed and the file closed by the end of the statement below.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(FactoryService, TheMasterSwitchRegistersItAsAProjectService) {
    engine::testing::TempDir assets;
    // The logger is on by default, so it is switched off here by name; otherwise it would count as
    // a second service and the expected count of 1 would not hold.
    WriteFile(assets / "Resources/NorixSettings.json",
              R"({"$type": "NorixSettings", "Debug": true, "LoggerService": false,
                  "FactoryService": true})");
    WriteFile(assets / "Resources/Norix/FactorySettings.json",
              R"({"$type": "FactorySettings", "Debug": false})");
    {
        testing::FrameworkTestEngine engine(assets.Path());
        engine::testing::ConsoleCapture console;
        // Adding the bootstrap component is what brings the services up, so the capture has to
        // exist before this line to see the registration message.
        engine::GameObject::Create("Bootstrap").AddComponent<TestBootstrap>();

        EXPECT_NE(dynamic_cast<FactoryService*>(SingleService<IFactoryService>::Instance()),
                  nullptr);
        EXPECT_TRUE(
            console.Contains("Project service 'FactoryService' registered. Count services: 1"));
    }
    // Checked outside the inner block, after the engine and its objects have been destroyed, while
    // the temporary folder still exists.
    EXPECT_EQ(SingleService<IFactoryService>::Instance(), nullptr) << "gone with the project";
}

}  // namespace
}  // namespace norix::factorytest
