/*
 * Loads typed assets and prefabs by path from the test resources. A failed load answers null
 * instead of throwing, and a repeated load answers from what is already known, both for success
 * and for a malformed file. A console capture placed before the loads shows which failures are
 * also logged.
 */
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include "tests/engine/scene/SceneTestTypes.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

using testing::OtherSettings;
using testing::TestSettings;

TEST(Resources, LoadsATypedAssetOnceWithItsFields) {
    testing::TestEngine engine;
    Resources& resources = engine->GetResources();
    auto* settings = resources.Load<TestSettings>("Test/Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->Speed, 3.5f);
    EXPECT_EQ(settings->Label, "fast");
    EXPECT_EQ(settings->Steps, (std::vector<int>{1, 2, 3}));
    // Equal pointers show that the second load returned the same object, so a change made through
    // one pointer is seen by all who loaded that path.
    EXPECT_EQ(resources.Load<TestSettings>("Test/Settings"), settings) << "kept for the run";
    EXPECT_EQ(resources.Load<Asset>("Test/Settings"), settings) << "a base type finds it too";
}

TEST(Resources, MissingWrongTypeAndEscapingPathsAnswerNone) {
    testing::TestEngine engine;
    testing::ConsoleCapture console;
    Resources& resources = engine->GetResources();
    EXPECT_EQ(resources.Load<TestSettings>("Test/Absent"), nullptr);
    EXPECT_EQ(resources.Load<GameObject>("Prefabs/Absent"), nullptr);
    // Checked at this point so that it speaks for the two absent paths alone, before the loads
    // below are tried.
    EXPECT_TRUE(console.Lines().empty()) << "a missing file is not an error of the engine";
    EXPECT_EQ(resources.Load<OtherSettings>("Test/Settings"), nullptr) << "another type";
    EXPECT_EQ(resources.Load<TestSettings>("../Scenes/First"), nullptr);
    EXPECT_EQ(resources.Load<TestSettings>("/etc/passwd"), nullptr);
}

TEST(Resources, MalformedFileAnswersNoneAfterOneErrorLine) {
    testing::TestEngine engine;
    testing::ConsoleCapture console;
    EXPECT_EQ(engine->GetResources().Load<TestSettings>("Test/Broken"), nullptr);
    EXPECT_EQ(engine->GetResources().Load<TestSettings>("Test/Broken"), nullptr);
    // Two loads ran, yet one error line is expected. The assert also guards Lines()[0] below,
    // which needs at least one line.
    ASSERT_EQ(console.Count(LogKind::Error), 1) << "reported once, not at every load";
    EXPECT_TRUE(console.Contains("Test/Broken.json"));
    EXPECT_TRUE(console.Contains("parse error")) << console.Lines()[0].text;
}

TEST(Resources, LoadAllGivesTheFolderTypesInPathOrder) {
    testing::TestEngine engine;
    testing::ConsoleCapture console;
    // The search goes into subfolders, as Nested/Deep is found. Files of another type and the
    // malformed Broken file are left out of the result and do not stop it.
    auto all = engine->GetResources().LoadAll<TestSettings>("Test");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Label, "deep") << "Test/Nested/Deep sorts before Test/Settings";
    EXPECT_EQ(all[1]->Label, "fast");
    // A trailing slash names the same folder.
    auto others = engine->GetResources().LoadAll<OtherSettings>("Test/");
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0]->Count, 7);
    EXPECT_TRUE(engine->GetResources().LoadAll<TestSettings>("Nowhere").empty());
}

}  // namespace
}  // namespace engine
