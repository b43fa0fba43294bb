/*
 * Checks transforms in a parent-child hierarchy: their angles, world and local placement,
 * reparenting, sibling order and lifetime. The comparison helpers near the top turn float,
 * quaternion and angle comparisons into readable test failures. Most multi-level tests start from
 * a fixed three-level chain and compare what the transforms report with the same result computed
 * by hand from local values alone, so a stale or wrongly composed world value shows up. Parents
 * and children refer to each other by address, so the order in which test objects are declared,
 * and therefore destroyed, matters throughout.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtx/string_cast.hpp>

#include "engine/core/MathUtil.h"

namespace engine {
namespace {

// Applies to each component on its own, not to the distance. Checks that pass through several
// hierarchy levels ask for 1e-3f instead, because rounding adds up with every level.
constexpr float kTolerance = 1e-4f;

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected,
                                float tolerance = kTolerance) {
    // A NaN component makes its comparison false, so a NaN result fails here instead of slipping
    // through.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(tolerance)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << glm::to_string(actual) << " is not " << glm::to_string(expected);
}

// Two rotations agree when they carry every axis to the same place (q and -q are one turn).
::testing::AssertionResult SameRotation(const glm::quat& actual, const glm::quat& expected) {
    // For unit quaternions the dot product is the cosine of half the angle between the turns. The
    // limit 1 - 1e-5 gives a half angle of about 0.0045 radians, so turns up to roughly half a
    // degree apart count as equal.
    if (std::abs(glm::dot(actual, expected)) > 1.0f - 1e-5f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << glm::to_string(actual) << " is not the turn " << glm::to_string(expected);
}

// Angles compare on the circle, so 359.99999 and 0 count as equal.
::testing::AssertionResult SameAngles(const glm::vec3& actual, const glm::vec3& expected) {
    // Shifting by 180 before the wrap and back after it gives the shortest signed gap. For 359.999
    // against 0 the sum is 539.999, which wraps to 179.999 and leaves -0.001. glm::mod rounds
    // down, so negative differences also land in [0, 360).
    const glm::vec3 gap = glm::abs(glm::mod(actual - expected + 180.0f, 360.0f) - 180.0f);
    if (glm::all(glm::lessThan(gap, glm::vec3(1e-2f)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << glm::to_string(actual) << " are not the angles " << glm::to_string(expected);
}

// The range is half open: 0 passes and 360 does not, because 360 should have been reported as 0.
// NaN fails too.
bool InTurnRange(const glm::vec3& angles) {
    return glm::all(glm::greaterThanEqual(angles, glm::vec3(0.0f))) &&
           glm::all(glm::lessThan(angles, glm::vec3(360.0f)));
}

// Each row can be followed by hand. For pitch 90 then yaw 90, pitch takes forward from +z to -y,
// where a turn about y leaves it. Pitch takes up from +y to +z, and yaw then carries that to +x.
TEST(Transform, EulerAnglesTurnTheWayTheEngineAxesSay) {
    struct Case {
        const char* what;
        glm::vec3 euler;
        glm::vec3 forward, up, right;
    };
    // The pairs come out differently in any other order than roll, pitch, yaw.
    const Case cases[] = {
        {"pitch +90 puts the nose down", {90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
        {"yaw +90 turns forward to the right", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {"roll +90 lifts the right side", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {"pitch, then yaw", {90, 90, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {"roll, then yaw", {0, 90, 90}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {"roll, then pitch", {90, 0, 90}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        Transform set;
        set.SetLocalEulerAngles(c.euler);
        // Starting from no turn at all, adding the angles has to give the same result as setting
        // them, so both routes share one set of expected axes.
        Transform rotated;
        rotated.Rotate(c.euler);
        for (const Transform* t : {&set, &rotated}) {
            EXPECT_TRUE(Near(t->Forward(), c.forward)) << c.what;
            EXPECT_TRUE(Near(t->Up(), c.up)) << c.what;
            EXPECT_TRUE(Near(t->Right(), c.right)) << c.what;
        }
    }
}

TEST(Transform, EulerAnglesReadBackWrappedIntoOneTurn) {
    struct Case {
        glm::vec3 set, reported;
    };
    // Off the poles each angle is merely wrapped: -10 becomes 350 and 370 becomes 10. At the poles
    // only one combination of yaw and roll is left to report, so roll reads 0: nose down gives 40
    // - 15 = 25, nose up gives 40 + 15 = 55. A pitch of 270 is the nose-up pole again, where 300 +
    // 100 = 400 wraps to 40.
    const Case cases[] = {
        {{-10, 370, 0}, {350, 10, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 720, -360}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-45, -135, -170}, {315, 225, 190}},
        {{89, 359, 1}, {89, 359, 1}},
        {{-89.5f, 180, 180}, {270.5f, 180, 180}},
        // At the poles yaw carries the whole turn: nose down, roll turns against yaw; nose up,
        // with it.
        {{90, 40, 15}, {90, 25, 0}},
        {{-90, 40, 15}, {270, 55, 0}},
        {{270, 300, 100}, {270, 40, 0}},
    };
    for (const Case& c : cases) {
        Transform t;
        t.SetLocalEulerAngles(c.set);
        const glm::vec3 got = t.GetLocalEulerAngles();
        EXPECT_TRUE(SameAngles(got, c.reported)) << "set " << glm::to_string(c.set);
        EXPECT_TRUE(InTurnRange(got)) << glm::to_string(got) << " leaves [0, 360)";
    }
}

TEST(Transform, EulerAnglesRoundTripWheneverPitchIsOffThePoles) {
    // The step is exact in binary and divides the range evenly, so pitch runs from -89 through 0
    // to 89 and stays one degree clear of both poles. Yaw and roll run past a full turn to cover
    // wrapping as well.
    for (float pitch = -89.0f; pitch < 90.0f; pitch += 11.125f) {
        for (float yaw = -180.0f; yaw <= 540.0f; yaw += 37.5f) {
            for (float roll = -360.0f; roll <= 360.0f; roll += 52.5f) {
                const glm::vec3 euler(pitch, yaw, roll);
                Transform t;
                t.SetLocalEulerAngles(euler);
                const glm::vec3 got = t.GetLocalEulerAngles();
                // ASSERT ends the test at the first bad triple; with thousands of combinations,
                // EXPECT could flood the log.
                ASSERT_TRUE(SameAngles(got, euler)) << "set " << glm::to_string(euler);
                ASSERT_TRUE(InTurnRange(got)) << glm::to_string(got) << " leaves [0, 360)";
            }
        }
    }
}

// One turn has several Euler triples. {100, 0, 0}, for example, is the same turn as {80, 180,
// 180}, so the angles read back need not match the input and the rotations are compared instead.
TEST(Transform, AnyReportedEulerTripleRebuildsTheSameRotation) {
    // At the poles and beyond them the angles change, but never the turn.
    const glm::vec3 inputs[] = {{90, 30, 20}, {-90, 30, 20},    {270, -15, 100},
                                {90, 0, 0},   {89.999f, 10, 5}, {-89.999f, 200, 80},
                                {100, 0, 0},  {180, 45, 0},     {135, 300, 250}};
    for (const glm::vec3& euler : inputs) {
        Transform t;
        t.SetLocalEulerAngles(euler);
        const glm::vec3 got = t.GetLocalEulerAngles();
        // Near a pole, rounding can push a sine just past 1, and its arcsine is then NaN. Stopping
        // here keeps NaN angles out of the rebuilt transform and names the input that caused them.
        ASSERT_FALSE(glm::any(glm::isnan(got))) << "set " << glm::to_string(euler);
        EXPECT_TRUE(InTurnRange(got)) << glm::to_string(got) << " leaves [0, 360)";
        Transform rebuilt;
        rebuilt.SetLocalEulerAngles(got);
        EXPECT_TRUE(SameRotation(rebuilt.GetLocalRotation(), t.GetLocalRotation()))
            << "set " << glm::to_string(euler) << ", read " << glm::to_string(got);
    }
}

// A root, a middle and a leaf, each moved, turned and scaled.
struct Chain {
    // Members are destroyed in reverse order, so each child goes before its parent. The links hold
    // the addresses of these members, so a chain has to stay where it was built.
    Transform root, middle, leaf;
    Chain() {
        root.SetLocalPosition({1, 2, 3});
        root.SetLocalEulerAngles({0, 90, 0});
        root.SetLocalScale({2, 2, 2});
        // Passing false keeps the local values as they are rather than recomputing them to hold
        // the world placement. The values set afterwards are therefore plain local ones.
        middle.SetParent(&root, false);
        middle.SetLocalPosition({0, 1, 4});
        middle.SetLocalEulerAngles({30, 0, 10});
        // This uneven scale, followed by the leaf's own turn, skews the leaf's world frame. The
        // reparenting test relies on that skew.
        middle.SetLocalScale({1, 3, 0.5f});
        leaf.SetParent(&middle, false);
        leaf.SetLocalPosition({-2, 0.5f, 1});
        leaf.SetLocalEulerAngles({0, 20, 45});
        leaf.SetLocalScale({0.5f, 0.5f, 2});
    }
};

// Reference calculation for one level, built from local values only, so it can't be misled by a
// cached world matrix. Calls nest from the innermost transform outwards. Taking {0, 1, 4} through
// the chain's root: scaling gives {0, 2, 8}, the yaw of 90 gives {8, 2, 0}, and the move gives {9,
// 4, 3}, the middle's world position.
glm::vec3 ApplyLocal(const Transform& t, const glm::vec3& p) {
    return t.GetLocalPosition() + t.GetLocalRotation() * (t.GetLocalScale() * p);
}

TEST(Transform, PointsDirectionsAndVectorsGoThroughEveryLevelAndBack) {
    Chain c;
    const glm::vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, -3, 7}, {12.5f, 4, -8}};
    for (const glm::vec3& p : points) {
        const glm::vec3 world = c.leaf.TransformPoint(p);
        const glm::vec3 byHand = ApplyLocal(c.root, ApplyLocal(c.middle, ApplyLocal(c.leaf, p)));
        EXPECT_TRUE(Near(world, byHand, 1e-3f)) << "scale, then rotate, then move, per level";
        EXPECT_TRUE(Near(c.leaf.InverseTransformPoint(world), p, 1e-3f)) << "back to local";
        // The same point is now read as a world position, so the round trip is checked starting
        // from the other side.
        EXPECT_TRUE(Near(c.leaf.TransformPoint(c.leaf.InverseTransformPoint(p)), p, 1e-3f));
    }
    // The inverse matrix is checked against the forward one as a whole. Column 3 holds the
    // translation, which has to cancel to zero.
    const glm::mat4 product = c.leaf.WorldToLocalMatrix() * c.leaf.LocalToWorldMatrix();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(glm::vec3(product[i]), glm::vec3(glm::mat4(1.0f)[i]))) << "column " << i;
    }
    // Directions ignore scale; vectors do not.
    const glm::vec3 d(0.3f, -1, 2);
    // The chain scales unevenly, so the length survives only if the direction is rotated and
    // nothing else.
    EXPECT_NEAR(glm::length(c.leaf.TransformDirection(d)), glm::length(d), 1e-4f);
    EXPECT_TRUE(Near(c.leaf.InverseTransformDirection(c.leaf.TransformDirection(d)), d));
    EXPECT_TRUE(Near(c.leaf.TransformDirection({0, 0, 1}), c.leaf.Forward()));
    const glm::vec3 vector = c.leaf.TransformVector(d);
    // Subtracting the transformed origin cancels every translation and leaves the turn and scale
    // that a vector should receive.
    EXPECT_TRUE(Near(vector, c.leaf.TransformPoint(d) - c.leaf.TransformPoint({0, 0, 0}), 1e-3f))
        << "a vector is the difference of two points";
    EXPECT_TRUE(Near(c.leaf.InverseTransformVector(vector), d, 1e-3f));
}

TEST(Transform, ReparentingKeepsTheWorldPlacementWhenAsked) {
    Chain c;
    Transform t;
    t.SetPosition({5, -1, 2});
    t.SetEulerAngles({10, 20, 30});
    t.SetLocalScale({4, 4, 4});
    const glm::quat rotation = t.GetRotation();

    ASSERT_TRUE(t.SetParent(&c.root));
    // The local position behind this is {0.5, -1.5, 2}: the root doubles it to {1, -3, 4}, yaws it
    // to {4, -3, -1} and adds {1, 2, 3}.
    EXPECT_TRUE(Near(t.GetPosition(), {5, -1, 2}, 1e-3f));
    EXPECT_TRUE(SameRotation(t.GetRotation(), rotation));
    EXPECT_TRUE(Near(t.GetLocalScale(), {2, 2, 2}, 1e-3f)) << "uniform parent scale 2 halves it";
    EXPECT_TRUE(Near(t.GetLossyScale(), {4, 4, 4}, 1e-3f));

    // Without a parent, local and world values are the same thing, so the kept world placement can
    // be read straight from the local getters.
    ASSERT_TRUE(t.SetParent(nullptr));
    EXPECT_TRUE(Near(t.GetLocalPosition(), {5, -1, 2}, 1e-3f));
    EXPECT_TRUE(Near(t.GetLocalScale(), {4, 4, 4}, 1e-3f));
    EXPECT_TRUE(SameRotation(t.GetLocalRotation(), rotation));

    // The leaf sits under turned, non-uniformly scaled parents: its frame is skewed, so only
    // position and rotation can be kept exactly.
    ASSERT_TRUE(t.SetParent(&c.leaf));
    EXPECT_TRUE(Near(t.GetPosition(), {5, -1, 2}, 1e-3f));
    EXPECT_TRUE(SameRotation(t.GetRotation(), rotation));
    EXPECT_FALSE(Near(t.GetLocalPosition(), {5, -1, 2})) << "the local values took the change";

    // Under a parent stretched along its own axes an unturned child keeps its scale exactly.
    Transform stretched;
    stretched.SetLocalPosition({0, 10, 0});
    stretched.SetLocalScale({2, 1, 4});
    Transform u;
    u.SetLocalPosition({4, 4, 4});
    u.SetLocalScale({6, 3, 8});
    ASSERT_TRUE(u.SetParent(&stretched));
    // The world scale is divided by the parent's per axis: 6/2, 3/1 and 8/4. The position first
    // loses the parent's offset, then is divided the same way: 4/2, (4 - 10)/1 and 4/4.
    EXPECT_TRUE(Near(u.GetLocalScale(), {3, 3, 2}));
    EXPECT_TRUE(Near(u.GetLocalPosition(), {2, -6, 1}));
    EXPECT_TRUE(Near(u.GetLossyScale(), {6, 3, 8}));
}

TEST(Transform, ReparentingKeepsTheLocalValuesWhenAsked) {
    Chain c;
    Transform t;
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({0, 45, 0});
    t.SetLocalScale({1, 2, 3});
    ASSERT_TRUE(t.SetParent(&c.middle, false));
    // Exact equality is intended: these values should be left untouched, not computed back to
    // something close.
    EXPECT_EQ(t.GetLocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(t.GetLocalScale(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(SameRotation(t.GetLocalRotation(), QuatFromEuler({0, 45, 0})));
    EXPECT_TRUE(Near(t.GetPosition(), c.middle.TransformPoint({1, 2, 3}), 1e-3f))
        << "the object moved with its new parent";
    // The parent's world rotation stands on the left, so the local turn is applied first.
    EXPECT_TRUE(SameRotation(t.GetRotation(), c.middle.GetRotation() * t.GetLocalRotation()));

    // The arguments are world values and have to be converted through the middle and the root. The
    // pitch of 20 is away from the poles, so the angles can be compared directly.
    t.SetPositionAndRotation({-3, 7, 11}, QuatFromEuler({20, 200, 5}));
    EXPECT_TRUE(Near(t.GetPosition(), {-3, 7, 11}, 1e-3f)) << "world setters under a parent";
    EXPECT_TRUE(SameAngles(t.GetEulerAngles(), {20, 200, 5}));
}

TEST(Transform, MovingTheRootRefreshesCachedGrandchildren) {
    Chain c;
    Transform other;  // a second branch under the root, read before every change
    other.SetParent(&c.root, false);
    other.SetLocalPosition({0, 0, 1});

    const glm::vec3 local(1, 1, 1);
    // Every call also reads the leaf and the second branch, so whatever they cache is filled
    // before the next change. Without those reads a missed refresh could go unnoticed.
    const auto expectFresh = [&](const char* after) {
        const glm::vec3 byHand =
            ApplyLocal(c.root, ApplyLocal(c.middle, ApplyLocal(c.leaf, local)));
        EXPECT_TRUE(Near(c.leaf.TransformPoint(local), byHand, 1e-3f)) << after;
        // The inverse has to be refreshed as well; a correct forward matrix alone does not show
        // that.
        EXPECT_TRUE(Near(c.leaf.InverseTransformPoint(byHand), local, 1e-3f)) << after;
        EXPECT_TRUE(Near(other.GetPosition(), ApplyLocal(c.root, {0, 0, 1}), 1e-3f)) << after;
    };
    expectFresh("at the start");
    c.root.SetLocalPosition({-5, 0, 9});
    expectFresh("after moving the root");
    c.root.Rotate({0, 0, 1}, 30.0f);
    expectFresh("after turning the root");
    (void)c.middle.GetPosition();  // the middle is fresh, the leaf below it is not
    c.middle.SetLocalScale({2, 2, 2});
    (void)c.middle.WorldToLocalMatrix();
    // Since its own scale changed, the middle has been read but the leaf has not. The root's
    // change thus meets a branch in mixed state, and both have to come out right at the next read.
    c.root.SetLocalScale({1, 1, 1});
    expectFresh("after scaling the middle, then the root");
    c.middle.SetParent(&other, false);
    // The path now has four levels, with the second branch between the root and the middle, so the
    // three-level formula in the lambda no longer fits.
    const glm::vec3 underOther =
        ApplyLocal(c.root, ApplyLocal(other, ApplyLocal(c.middle, ApplyLocal(c.leaf, local))));
    EXPECT_TRUE(Near(c.leaf.TransformPoint(local), underOther, 1e-3f)) << "after reparenting";
}

TEST(Transform, RefusesToBecomeItsOwnAncestor) {
    Chain c;
    // Comparing with the immediate parent is not enough: the leaf is two levels down, so the check
    // has to follow the whole line of ancestors. A loop of parents would have no root to end at.
    EXPECT_FALSE(c.root.SetParent(&c.root));
    EXPECT_FALSE(c.root.SetParent(&c.middle));
    EXPECT_FALSE(c.root.SetParent(&c.leaf)) << "a grandchild cannot be a parent";
    EXPECT_FALSE(c.middle.SetParent(&c.leaf));
    EXPECT_EQ(c.root.GetParent(), nullptr);
    EXPECT_EQ(c.middle.GetParent(), &c.root);
    EXPECT_EQ(c.leaf.GetParent(), &c.middle);
    EXPECT_EQ(c.root.ChildCount(), 1u);
    EXPECT_TRUE(Near(c.root.GetLocalPosition(), {1, 2, 3})) << "a refusal moves nothing";

    // The leaf already descends from the root, but that is no loop. The counts below show that the
    // move also takes it off the middle's list.
    EXPECT_TRUE(c.leaf.SetParent(&c.root)) << "moving up the tree is fine";
    EXPECT_EQ(c.root.ChildCount(), 2u);
    EXPECT_EQ(c.middle.ChildCount(), 0u);
}

TEST(Transform, KnowsItsPlaceInTheHierarchy) {
    Chain c;
    Transform stranger;
    EXPECT_TRUE(c.leaf.IsChildOf(c.middle));
    EXPECT_TRUE(c.leaf.IsChildOf(c.root));
    EXPECT_FALSE(c.leaf.IsChildOf(c.leaf)) << "only strict ancestors count";
    EXPECT_FALSE(c.root.IsChildOf(c.leaf));
    EXPECT_FALSE(c.leaf.IsChildOf(stranger));
    // Root() returns a reference, so addresses are compared. A transform without a parent is its
    // own root.
    EXPECT_EQ(&c.leaf.Root(), &c.root);
    EXPECT_EQ(&stranger.Root(), &stranger);
    EXPECT_EQ(c.middle.GetChild(0), &c.leaf);
    // An index past the end gives null rather than an error.
    EXPECT_EQ(c.middle.GetChild(1), nullptr);
    ASSERT_EQ(c.root.Children().size(), 1u);
    EXPECT_EQ(c.root.Children()[0], &c.middle);
}

TEST(Transform, SiblingIndexOrdersTheChildren) {
    Transform parent;
    Transform kids[4];
    for (Transform& k : kids) {
        k.SetParent(&parent);
    }
    const auto order = [&] {
        std::vector<int> out;
        for (const Transform* child : parent.Children()) {
            // Subtracting the array start from a child's address gives its index in the array.
            // This is valid only while every child of this parent is an element of that array.
            out.push_back(static_cast<int>(child - kids));
        }
        return out;
    };
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3})) << "children keep the order they came in";
    EXPECT_EQ(kids[2].GetSiblingIndex(), 2u);

    kids[2].SetSiblingIndex(0);
    EXPECT_EQ(order(), (std::vector<int>{2, 0, 1, 3}));
    kids[2].SetSiblingIndex(99);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 3, 2})) << "a too-large index means last";
    // From {0, 1, 3, 2}, moving 3 to the front gives {3, 0, 1, 2}, and moving 0 to the end gives
    // {3, 1, 2, 0}.
    kids[3].SetAsFirstSibling();
    kids[0].SetAsLastSibling();
    EXPECT_EQ(order(), (std::vector<int>{3, 1, 2, 0}));
    EXPECT_EQ(kids[0].GetSiblingIndex(), 3u);

    kids[1].SetParent(nullptr);
    EXPECT_EQ(order(), (std::vector<int>{3, 2, 0}));
    EXPECT_EQ(kids[1].GetSiblingIndex(), 0u) << "a root has no siblings here";
    // Coming back does not restore the old place: {3, 2, 0} becomes {3, 2, 0, 1}, hence index 3.
    kids[1].SetParent(&parent);
    EXPECT_EQ(kids[1].GetSiblingIndex(), 3u) << "a new child goes last";
}

TEST(Transform, TellsTheHookOfEveryRealParentChange) {
    struct Call {
        Transform* transform;
        Transform* oldParent;
    };
    std::vector<Call> calls;
    // The hook is shared by all transforms, so the previous one is kept and put back below. The
    // lambda refers to the local vector; until the hook is restored, only EXPECT is used, as an
    // early return would leave it pointing at a dead vector.
    auto previous = Transform::SetParentChangedHook([&calls](Transform& t, Transform* oldParent) {
        calls.push_back({&t, oldParent});
    });

    Transform a, b, t;
    t.SetParent(&a);
    t.SetParent(&b, false);
    t.SetParent(&b);                // no change
    EXPECT_FALSE(b.SetParent(&t));  // refused
    {
        // Two guards at once check that suppression can be nested. The detachment inside still
        // happens, only without a call.
        Transform::SuppressParentChangedHook quiet;
        Transform::SuppressParentChangedHook nested;
        t.SetParent(nullptr);
    }
    { Transform::SuppressParentChangedHook quiet; }
    t.SetParent(&a);
    // Restored before the transforms go out of scope, so their destruction can't add to the
    // recorded calls.
    Transform::SetParentChangedHook(std::move(previous));

    ASSERT_EQ(calls.size(), 3u) << "moves to a, to b, and back to a after the quiet spell";
    EXPECT_EQ(calls[0].transform, &t);
    EXPECT_EQ(calls[0].oldParent, nullptr);
    EXPECT_EQ(calls[1].oldParent, &a);
    // The old parent is null and not b, which proves that the silent detachment really took place.
    EXPECT_EQ(calls[2].oldParent, nullptr);
}

TEST(Transform, DyingTransformsLeaveNoDanglingLinks) {
    // Held by pointer so that the child can be destroyed in mid-test while its own parent and
    // child live on.
    auto parent = std::make_unique<Transform>();
    auto child = std::make_unique<Transform>();
    Transform grandchild;
    parent->SetLocalPosition({10, 0, 0});
    child->SetParent(parent.get(), false);
    grandchild.SetParent(child.get(), false);
    grandchild.SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(Near(grandchild.GetPosition(), {10, 1, 0}));

    // The grandchild keeps its local {0, 1, 0}, not its former world position {10, 1, 0}: losing a
    // parent this way does not preserve the world placement.
    child.reset();
    EXPECT_EQ(grandchild.GetParent(), nullptr) << "an orphan becomes a root";
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_TRUE(Near(grandchild.GetPosition(), {0, 1, 0})) << "its local values now say it all";
}

TEST(Transform, RotateAndTranslateHonourTheirSpace) {
    Transform parent;
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform self, world;
    for (Transform* t : {&self, &world}) {
        // Keeping the local values lets both children take on the parent's yaw, so their forward
        // starts out along world +x.
        t->SetParent(&parent, false);
    }
    self.Rotate({1, 0, 0}, 90.0f, Space::Self);
    world.Rotate({1, 0, 0}, 90.0f, Space::World);
    EXPECT_TRUE(Near(self.Forward(), {0, -1, 0})) << "own pitch after the parent's yaw";
    EXPECT_TRUE(Near(world.Forward(), {1, 0, 0}))
        << "a turn about world x leaves a forward along x alone";
    EXPECT_TRUE(Near(world.Up(), {0, 0, 1}));

    // Normalising a zero axis would divide by zero and fill the rotation with NaN, so this case
    // must leave the turn alone.
    self.Rotate({0, 0, 0}, 45.0f);
    EXPECT_TRUE(Near(self.Forward(), {0, -1, 0})) << "a zero axis turns nothing";

    // On a pitched root a self yaw turns about the tipped up axis, a world yaw about world y.
    for (const Space space : {Space::Self, Space::World}) {
        const bool own = space == Space::Self;
        Transform byEuler, byAxis;
        byEuler.SetLocalEulerAngles({90, 0, 0});
        byAxis.SetLocalEulerAngles({90, 0, 0});
        byEuler.Rotate({0, 90, 0}, space);
        byAxis.Rotate({0, 1, 0}, 90.0f, space);
        for (const Transform* t : {&byEuler, &byAxis}) {
            // After the pitch, forward is -y, up is +z and right is +x. A self yaw carries forward
            // to the old right, +x, and right to the old backward, +y. A world yaw leaves forward
            // on its axis and takes right to -z.
            EXPECT_TRUE(Near(t->Forward(), own ? glm::vec3(1, 0, 0) : glm::vec3(0, -1, 0)));
            EXPECT_TRUE(Near(t->Right(), own ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1)));
        }
    }

    // The glm constructor takes w first, so this is the identity. It clears the earlier turns,
    // leaving the parent's yaw as the only one that affects the moves.
    self.SetLocalRotation(glm::quat(1, 0, 0, 0));
    world.SetLocalRotation(glm::quat(1, 0, 0, 0));
    self.Translate({0, 0, 1}, Space::Self);
    world.Translate({0, 0, 1}, Space::World);
    EXPECT_TRUE(Near(self.GetPosition(), {1, 0, 0})) << "forward is world +x under the parent";
    EXPECT_TRUE(Near(world.GetPosition(), {0, 0, 1}));
    EXPECT_NEAR(glm::length(self.GetLocalPosition()), 0.5f, 1e-4f)
        << "one world unit is half a unit under a parent scaled by two";
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    Transform t;
    t.SetPosition({1, 2, 3});
    t.LookAt({11, 2, 3});
    EXPECT_TRUE(Near(t.Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(t.Up(), {0, 1, 0}));

    // The offset is {0, -10, 10}, equally far down and forward, hence 45 degrees of pitch and no
    // yaw.
    t.LookAt({1, -8, 13});
    EXPECT_NEAR(t.GetEulerAngles().x, 45.0f, 1e-2f) << "a target below is a positive pitch";
    EXPECT_NEAR(t.GetEulerAngles().y, 0.0f, 1e-2f);

    // Forward is parallel to world up here, so their cross product is zero and can't supply a
    // right axis. The result still has to be finite and perpendicular.
    t.LookAt({1, 50, 3});
    EXPECT_TRUE(Near(t.Forward(), {0, 1, 0})) << "straight up along worldUp";
    EXPECT_FALSE(glm::any(glm::isnan(t.Up())));
    EXPECT_NEAR(glm::dot(t.Up(), t.Forward()), 0.0f, 1e-4f);

    Transform rolled;
    rolled.SetLocalEulerAngles({0, 0, 30});
    rolled.LookAt({0, 5, 0});
    EXPECT_TRUE(Near(rolled.Forward(), {0, 1, 0}));
    // Roll 30 tips right to about {0.87, 0.5, 0}; dropping the height and normalising gives {1, 0,
    // 0}.
    EXPECT_TRUE(Near(rolled.Right(), {1, 0, 0})) << "the right axis, levelled, is kept";
    EXPECT_TRUE(Near(rolled.Up(), {0, 0, -1}));

    const glm::quat before = t.GetRotation();
    // The offset to the target is zero and has no direction to normalise, so the previous rotation
    // must survive.
    t.LookAt(t.GetPosition());
    EXPECT_TRUE(SameRotation(t.GetRotation(), before)) << "no direction, no turn";
}

TEST(Transform, ZeroScaleKeepsInverseTransformsFinite) {
    Transform parent;
    // A zero scale flattens x, so the matrix has no true inverse and world x = 3 matches no local
    // point. The test asks only for finite numbers, not for a particular answer.
    parent.SetLocalScale({0, 1, 1});
    Transform child;
    child.SetParent(&parent, false);
    const glm::vec3 p = child.InverseTransformPoint({3, 4, 5});
    EXPECT_FALSE(glm::any(glm::isnan(p)) || glm::any(glm::isinf(p))) << glm::to_string(p);
    // Detaching recomputes the local values from the flattened frame, another place where a
    // division by zero could produce NaN.
    EXPECT_TRUE(child.SetParent(nullptr));
    EXPECT_FALSE(glm::any(glm::isnan(child.GetLocalScale())));
}

}  // namespace
}  // namespace engine
