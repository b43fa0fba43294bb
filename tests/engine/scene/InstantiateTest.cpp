/*
 * Copies a prefab in several ways and checks that each copy is placed, wired and woken correctly.
 * The prefab itself comes from the resources and stays dormant, while a copy wakes as part of
 * Instantiate, with its references already set. References inside the copied tree are redirected
 * to the copy's own parts, and those leading outside are kept. The last test covers the other end
 * of an object's life, when references to destroyed objects turn empty.
 */
#include "engine/scene/Instantiate.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "tests/engine/scene/SceneTestTypes.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

using testing::TestLink;

// Positions pass through parent transforms and rotations, so they are compared by distance with a
// small tolerance instead of exactly.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b) < 1e-4f;
}

TEST(Instantiate, TemplatesStayAsleepAndHidden) {
    testing::TestEngine engine;
    GameObject* prefab = engine->GetResources().Load<GameObject>("Prefabs/Linked");
    ASSERT_NE(prefab, nullptr);
    // The pointer is used without a check, so this relies on the prefab's root carrying a
    // TestLink, as the copy in the next test also shows.
    EXPECT_EQ(prefab->GetComponent<TestLink>()->awakeCount, 0);
    EXPECT_FALSE(prefab->ActiveInHierarchy());
    EXPECT_TRUE(engine->GetWorld().FindObjectsOfType<TestLink>(true).empty());
    engine.Frames(2);
    EXPECT_EQ(prefab->GetComponent<TestLink>()->awakeCount, 0) << "templates get no events";
}

TEST(Instantiate, CopiesPointAtTheirOwnParts) {
    testing::TestEngine engine;
    GameObject* prefab = engine->GetResources().Load<GameObject>("Prefabs/Linked");
    ASSERT_NE(prefab, nullptr);
    GameObject& copy = Instantiate(*prefab);
    auto* link = copy.GetComponent<TestLink>();
    ASSERT_NE(link, nullptr);
    GameObject* body = copy.Find("Body");
    GameObject* head = copy.Find("Body/Head");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(link->Target.Get(), head) << "a reference into the tree follows the copy";
    EXPECT_EQ(link->Peer.Get(), body->GetComponent<TestLink>());
    EXPECT_EQ(link->Head.Get(), &head->GetTransform()) << "the field type picks the component";
    EXPECT_EQ(body->GetComponent<TestLink>()->Peer.Get(), link) << "the empty path is the root";
    EXPECT_EQ(link->Power, 4);
    EXPECT_EQ(link->awakeCount, 1);
    EXPECT_TRUE(link->peerSeenInAwake) << "references are in place before Awake";
    EXPECT_EQ(copy.Find("Spare")->GetComponent<TestLink>()->awakeCount, 0)
        << "an inactive child stays asleep";
    EXPECT_TRUE(Near(copy.GetTransform().GetPosition(), {1, 2, 3}));
    // The root sits at (1, 2, 3) and the head one unit above it, so its world position is (1, 3,
    // 3).
    EXPECT_TRUE(Near(head->GetTransform().GetPosition(), {1, 3, 3}));

    // A copy of the copy points into itself; a reference out of the tree stays as it is.
    auto& outside = GameObject::Create("Outside");
    // The new target lies outside the copied tree. Copying must leave this reference alone while
    // still redirecting Peer, which points at the copy's own body.
    link->Target = Ref<GameObject>(&outside);
    GameObject& second = Instantiate(copy);
    EXPECT_EQ(second.GetComponent<TestLink>()->Peer.Get(),
              second.Find("Body")->GetComponent<TestLink>());
    EXPECT_EQ(second.GetComponent<TestLink>()->Target.Get(), &outside);
}

TEST(Instantiate, PlacesCopiesUnderAParentOrInTheWorld) {
    testing::TestEngine engine;
    GameObject* prefab = engine->GetResources().Load<GameObject>("Prefabs/Linked");
    ASSERT_NE(prefab, nullptr);
    GameObject& parent = GameObject::Create("Parent");
    // With the parent at x = 10 and the template's local position (1, 2, 3) kept, the child's
    // world position is (11, 2, 3).
    parent.GetTransform().SetPosition({10, 0, 0});
    GameObject& child = Instantiate(*prefab, parent.GetTransform());
    EXPECT_EQ(child.GetTransform().GetParent(), &parent.GetTransform());
    EXPECT_TRUE(Near(child.GetTransform().GetLocalPosition(), {1, 2, 3}))
        << "the template's local placement is kept";
    EXPECT_TRUE(Near(child.GetTransform().GetPosition(), {11, 2, 3}));

    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // An explicit position replaces the template's (1, 2, 3) instead of adding to it. The head
    // keeps its offset of one unit up, which a turn about the y axis does not change, giving (0,
    // 6, 0). The quarter turn carries a forward of +z to +x.
    GameObject& placed = Instantiate(*prefab, glm::vec3(0, 5, 0), turn);
    EXPECT_TRUE(Near(placed.GetTransform().GetPosition(), {0, 5, 0}));
    EXPECT_TRUE(Near(placed.Find("Body/Head")->GetTransform().GetPosition(), {0, 6, 0}));
    EXPECT_TRUE(Near(placed.GetTransform().Forward(), {1, 0, 0}));

    // Instantiating through a component returns a component on a new copy, not the template's own,
    // and its Awake has already run.
    TestLink& component = Instantiate(*prefab->GetComponent<TestLink>());
    EXPECT_NE(&component, prefab->GetComponent<TestLink>());
    EXPECT_EQ(component.awakeCount, 1);
}

TEST(Instantiate, ReferencesReadNoneOnceTheTargetIsDestroyed) {
    testing::TestEngine engine;
    GameObject& copy = Instantiate(*engine->GetResources().Load<GameObject>("Prefabs/Linked"));
    auto* link = copy.GetComponent<TestLink>();
    // This reference points at the root's own component, which outlives the destruction of the
    // body and is lost with the root.
    Ref<TestLink> held(link);
    GameObject* body = copy.Find("Body");
    // Target is the head, a child of the body, and Peer is the body's component, so this one call
    // has to empty both references.
    Destroy(*body);
    EXPECT_TRUE(link->Target) << "destruction waits for the end of the frame";
    engine.Frames(1);
    EXPECT_FALSE(link->Target) << "the head went with its parent";
    EXPECT_FALSE(link->Peer);
    EXPECT_TRUE(held);
    Destroy(copy);
    engine.Frames(1);
    // The raw pointer link is no longer usable once its object is destroyed, which is why the
    // check goes through held.
    EXPECT_FALSE(held);
}

}  // namespace
}  // namespace engine
