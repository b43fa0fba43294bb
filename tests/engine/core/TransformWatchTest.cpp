#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Transform.h"
#include "engine/core/TransformWatch.h"

namespace engine {
namespace {

class CountingWatch final : public TransformWatch {
public:
    int told = 0;

protected:
    void OnTransformChanged() override { ++told; }
};

TEST(TransformWatch, EveryKindOfChangeIsToldAfterTheLastRead) {
    struct Case {
        const char* what;
        void (*change)(Transform& parent, Transform& child, Transform& other);
    };
    const Case cases[] = {
        {"own position",
         [](Transform&, Transform& c, Transform&) {
             c.SetPosition({1, 2, 3});
         }},
        {"own rotation",
         [](Transform&, Transform& c, Transform&) {
             c.SetEulerAngles({0, 90, 0});
         }},
        {"own scale",
         [](Transform&, Transform& c, Transform&) {
             c.SetLocalScale({2, 2, 2});
         }},
        {"parent moved",
         [](Transform& p, Transform&, Transform&) {
             p.Translate({0, 5, 0});
         }},
        {"parent scaled",
         [](Transform& p, Transform&, Transform&) {
             p.SetLocalScale({3, 1, 1});
         }},
        {"new parent", [](Transform&, Transform& c, Transform& o) { c.SetParent(&o); }},
    };
    for (const Case& test : cases) {
        Transform parent;
        Transform child;
        Transform other;
        other.SetPosition({10, 0, 0});
        child.SetParent(&parent);
        CountingWatch watch;
        watch.Watch(child);
        (void)child.GetPosition();  // the mirror reads what it mirrors
        test.change(parent, child, other);
        EXPECT_EQ(watch.told, 1) << test.what << " must be told once";
    }
}

TEST(TransformWatch, ChangesBeforeTheNextReadAreToldOnce) {
    Transform parent;
    Transform child;
    child.SetParent(&parent);
    CountingWatch watch;
    watch.Watch(child);
    (void)child.GetPosition();
    child.SetPosition({1, 0, 0});
    child.SetPosition({2, 0, 0});
    parent.SetPosition({0, 1, 0});
    EXPECT_EQ(watch.told, 1) << "nothing was read in between, so one word is enough";
    (void)child.GetRotation();
    parent.SetPosition({0, 2, 0});
    EXPECT_EQ(watch.told, 2) << "a read arms the watch again, also through the parent";
    // Reading only the parent leaves the child dirty and already told.
    (void)parent.GetPosition();
    parent.SetPosition({0, 3, 0});
    EXPECT_EQ(watch.told, 2);
}

TEST(TransformWatch, SeveralWatchesOnOneTransformAreEachToldUntilUnwatched) {
    Transform t;
    CountingWatch a;
    CountingWatch b;
    CountingWatch c;
    a.Watch(t);
    b.Watch(t);
    c.Watch(t);
    (void)t.GetPosition();
    t.SetPosition({1, 0, 0});
    EXPECT_EQ(a.told + b.told + c.told, 3);
    b.Unwatch();  // from the middle of the list
    (void)t.GetPosition();
    t.SetPosition({2, 0, 0});
    EXPECT_EQ(a.told, 2);
    EXPECT_EQ(b.told, 1) << "an unwatched watch hears nothing";
    EXPECT_EQ(c.told, 2);
    EXPECT_EQ(b.Watched(), nullptr);
}

TEST(TransformWatch, AWatchOutlivesItsTransformAndATransformItsWatch) {
    CountingWatch survivor;
    {
        Transform gone;
        survivor.Watch(gone);
    }
    EXPECT_EQ(survivor.Watched(), nullptr) << "a destroyed transform lets go of its watches";
    survivor.Unwatch();  // harmless now

    Transform stays;
    {
        auto brief = std::make_unique<CountingWatch>();
        brief->Watch(stays);
    }
    (void)stays.GetPosition();
    stays.SetPosition({1, 1, 1});  // must not reach the destroyed watch
    CountingWatch moved;
    Transform first;
    Transform second;
    moved.Watch(first);
    moved.Watch(second);
    (void)first.GetPosition();
    (void)second.GetPosition();
    first.SetPosition({1, 0, 0});
    second.SetPosition({1, 0, 0});
    EXPECT_EQ(moved.told, 1) << "a watch sits on the last transform it was given";
}

}  // namespace
}  // namespace engine
