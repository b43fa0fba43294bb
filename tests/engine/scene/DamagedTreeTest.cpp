// Scene and prefab descriptions with one damaged value each: the reader says so in one line that
// names the file and the field, keeps the default, and builds the rest.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectTree.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/SceneTestTypes.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

using testing::TestLink;

// A probe object with a sound link component; each case merges its damage into it.
nlohmann::json Probe(const nlohmann::json& damage) {
    nlohmann::json probe = {
        {"name", "Probe"},
        {"components", nlohmann::json::array({{{"$type", "TestLink"}, {"Power", 7}}})}};
    // Damage replaces a whole top-level value and merges nothing inside it. A case that sets
    // "components" therefore loses the sound link unless it lists it again, which explains the
    // differing link counts below.
    for (const auto& [key, value] : damage.items()) {
        probe[key] = value;
    }
    return probe;
}

// Wraps a leaf in the given number of parents: Nested(2) gives Level, Level, Leaf, so the tree has
// depth + 1 objects.
nlohmann::json Nested(int depth) {
    nlohmann::json inner = {{"name", "Leaf"}};
    for (int i = 0; i < depth; ++i) {
        // array() makes the one-element list explicit, as bare braces around a single JSON value
        // can be read as the value itself.
        inner = {{"name", "Level"}, {"children", nlohmann::json::array({inner})}};
    }
    return inner;
}

TEST(DamagedTree, EachDamagedValueCostsOneLineAndItsDefault) {
    const nlohmann::json sound = {{"$type", "TestLink"}, {"Power", 7}};
    struct Case {
        const char* what;
        nlohmann::json damage;
        const char* field;  // the error line names it
        int links;          // link components built
    };
    // The numbers are chosen to fit a JSON double and fail only on conversion: 1e300 overflows a
    // float or an int, and 1e30 is far outside the layers. A component with a bad "$type" is left
    // out, so the first row counts only the sound link beside it. A bad "Power" or "Target" still
    // leaves its component built, hence the 1 in those rows.
    const Case cases[] = {
        {"a type that is a list", {{"components", {{{"$type", {1, 2}}}, sound}}}, "'$type'", 1},
        {"a type that is an object", {{"components", {{{"$type", {{"a", 1}}}}}}}, "'$type'", 0},
        {"a name that is a number", {{"name", 5}}, "'name'", 1},
        {"a tag that is an object", {{"tag", nlohmann::json::object()}}, "'tag'", 1},
        {"a layer as text", {{"layer", "5"}}, "'layer'", 1},
        {"a layer beyond the mask", {{"layer", 99}}, "'layer'", 1},
        {"a huge layer", {{"layer", 1e30}}, "'layer'", 1},
        {"activity as text", {{"active", "no"}}, "'active'", 1},
        {"a transform that is a number", {{"transform", 3}}, "'transform'", 1},
        {"a position with text",
         {{"transform", {{"position", {"a", 1, 2}}}}},
         "transform.position",
         1},
        {"a position naming NaN",
         {{"transform", {{"position", {{"x", "NaN"}}}}}},
         "transform.position",
         1},
        {"a position beyond a float",
         {{"transform", {{"position", {1e300, 0, 0}}}}},
         "transform.position",
         1},
        {"a short position", {{"transform", {{"position", {1, 2}}}}}, "transform.position", 1},
        {"a rotation of zero length",
         {{"transform", {{"rotation", {0, 0, 0, 0}}}}},
         "transform.rotation",
         1},
        {"a rotation with text",
         {{"transform", {{"rotation", {"x", 0, 0, 1}}}}},
         "transform.rotation",
         1},
        {"a scale with a list inside",
         {{"transform", {{"scale", {{"x", {1}}}}}}},
         "transform.scale",
         1},
        {"components that are an object",
         {{"components", nlohmann::json::object()}},
         "'components'",
         0},
        {"children as text", {{"children", "none"}}, "'children'", 1},
        {"a power naming NaN",
         {{"components", {{{"$type", "TestLink"}, {"Power", "NaN"}}}}},
         "'Power'",
         1},
        {"a power beyond an int",
         {{"components", {{{"$type", "TestLink"}, {"Power", 1e300}}}}},
         "'Power'",
         1},
        {"a power that is a list",
         {{"components", {{{"$type", "TestLink"}, {"Power", {7}}}}}},
         "'Power'",
         1},
        {"a reference that is a number",
         {{"components", {{{"$type", "TestLink"}, {"Target", 5}}}}},
         "'Target'",
         1},
        {"objects nested too deep", {{"children", {Nested(200)}}}, "deeper", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case keeps links built by earlier rows out of the counts.
        testing::TestEngine engine;
        World& world = engine->GetWorld();
        testing::ConsoleCapture console;
        GameObject* root = nullptr;
        // The JSON library throws when a value is read as the wrong type, so this checks that no
        // such exception leaves the reader. The path passed here is the name the error line must
        // repeat.
        ASSERT_NO_THROW(root = ObjectTree::Read(world, Probe(c.damage), world.ActiveScene(),
                                                "Prefabs/Damaged.json", true));
        ASSERT_NE(root, nullptr) << "the object is still built";
        // This has to stop the case on failure, because the next line reads the first captured
        // line and needs one to exist.
        ASSERT_EQ(console.Count(LogKind::Error), 1) << "one line says what is wrong";
        const std::string& line = console.Lines()[0].text;
        EXPECT_NE(line.find("Prefabs/Damaged.json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.field), std::string::npos) << line;
        EXPECT_EQ(world.FindObjectsOfType<TestLink>().size(), static_cast<std::size_t>(c.links));
        const Transform& t = root->GetTransform();
        // Probe sets no placement, layer or activity of its own, so the same defaults hold
        // whichever field was damaged. For a bad position, scale or rotation this also shows that
        // no half-read value was stored.
        EXPECT_EQ(t.GetLocalPosition(), glm::vec3(0.0f)) << "the placement keeps its default";
        EXPECT_EQ(t.GetLocalScale(), glm::vec3(1.0f));
        EXPECT_EQ(t.GetLocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(root->GetLayer(), 0);
        EXPECT_TRUE(root->ActiveSelf());
        for (TestLink* link : world.FindObjectsOfType<TestLink>()) {
            // 7 comes from the sound component and 0 from one whose own "Power" was damaged or
            // absent.
            EXPECT_TRUE(link->Power == 7 || link->Power == 0) << "a damaged power keeps 0";
        }
    }
}

// An Assets folder of the test data with one scene or resource file replaced.
class DamagedAssets {
public:
    // Works on a copy, so damaging a file leaves the shared test data as it was.
    DamagedAssets() {
        std::filesystem::copy(std::filesystem::path(SORTIE_TEST_DATA) / "assets", _assets.Path(),
                              std::filesystem::copy_options::recursive);
    }
    void Write(const std::filesystem::path& relative, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before an engine reads it.
        std::ofstream(_assets.Path() / relative, std::ios::trunc) << text;
    }
    // The options point into folders owned by this object, so it must be declared before the
    // engine that uses them and outlive it.
    EngineOptions Options() const {
        EngineOptions options = testing::TestEngineOptions(_data.Path());
        options.assetsDir = _assets.Path();
        return options;
    }

private:
    testing::TempDir _assets;
    testing::TempDir _data;
};

TEST(DamagedTree, AFirstSceneThatCannotBeReadFailsInOneLine) {
    // Correctly paired brackets nested 100000 deep: the text is well formed, and only its depth
    // can make the reader refuse it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The first text breaks off inside a string, the second is empty, and the third is valid JSON
    // with a list at its root. In the fourth, 1e400 is too large for a double, which makes the
    // parser reject the whole text even though the other fields are sound.
    const char* cases[] = {
        R"({"$type": "Scene", "objects": [ { "name": "Keep)",   "",           "[1, 2]",
        R"({"objects": [], "bootScene": "First", "n": 1e400})", deep.c_str(),
    };
    for (const char* text : cases) {
        // Cuts the trace to 40 characters, which matters for the bracket text of 200000; substr(0,
        // 40) is also valid on the empty one.
        SCOPED_TRACE(std::string(text).substr(0, 40));
        DamagedAssets assets;
        assets.Write("Scenes/First.json", text);
        Engine engine(assets.Options());
        testing::ConsoleCapture console;
        // Starts as true so that the check below passes only if the call really returned false.
        bool loaded = true;
        ASSERT_NO_THROW(loaded = engine.Scenes().LoadFirstScene("First"));
        EXPECT_FALSE(loaded) << "the run cannot start on it";
        ASSERT_EQ(console.Count(LogKind::Error), 1) << "said once";
        EXPECT_TRUE(console.Contains("First.json"));
    }
}

// These texts parse as JSON objects and only hold a field of the wrong type. The scene therefore
// still loads and becomes active, unlike in the test above, where the file as a whole is unusable.
TEST(DamagedTree, AFirstSceneWithDamagedFieldsStartsAfterOneLine) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {R"({"objects": {"name": "Keeper"}})", "'objects'"},
        {R"({"bootScene": ["Bootstrap"], "objects": []})", "'bootScene'"},
        {R"({"objects": [{"name": "Keeper", "components": [{"$type": null}]}]})", "'$type'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DamagedAssets assets;
        assets.Write("Scenes/First.json", c.text);
        Engine engine(assets.Options());
        testing::ConsoleCapture console;
        ASSERT_TRUE(engine.Scenes().LoadFirstScene("First"));
        EXPECT_EQ(engine.Scenes().ActiveSceneName(), "First");
        ASSERT_EQ(console.Count(LogKind::Error), 1);
        EXPECT_TRUE(console.Contains("First.json")) << console.Lines()[0].text;
        EXPECT_TRUE(console.Contains(c.field)) << console.Lines()[0].text;
    }
}

TEST(DamagedTree, ASettingsAssetOrPrefabWithAWrongTypeIsRefusedOnceByName) {
    struct Case {
        const char* file;
        const char* text;
        const char* field;
    };
    // The row with 1e400 expects the file name in place of a field, because the parser gives up
    // before any field is read.
    const Case cases[] = {
        {"Test/Settings", R"({"$type": ["TestSettings"], "Speed": 2})", "'$type'"},
        {"Test/Settings", R"({"$type": "TestSettings", "Speed": "fast"})", "'Speed'"},
        {"Test/Settings", R"({"$type": "TestSettings", "Speed": 1e400})", "Settings.json"},
        {"Test/Settings", R"({"$type": "TestSettings", "Steps": [1, "two", 3]})", "'Steps'"},
        {"Prefabs/Linked", R"({"$type": 5, "name": "Linked"})", "'$type'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DamagedAssets assets;
        // "Test/Settings" becomes Resources/Test/Settings.json; the requests below use the short
        // form.
        assets.Write(std::filesystem::path("Resources") / (std::string(c.file) + ".json"), c.text);
        Engine engine(assets.Options());
        testing::ConsoleCapture console;
        // Two rounds of two calls ask for the same file four times, as an asset and as a prefab. A
        // single error line means the failure has to be remembered across both kinds of request.
        for (int i = 0; i < 2; ++i) {
            ASSERT_NO_THROW(Resources::Current().LoadAsset(c.file));
            ASSERT_NO_THROW(Resources::Current().LoadPrefab(c.file));
        }
        ASSERT_EQ(console.Count(LogKind::Error), 1) << "one line, however often it is asked for";
        EXPECT_TRUE(console.Contains(c.field)) << console.Lines()[0].text;
        // A refused asset may come back null, so the speed is checked only when there is one. In
        // the first row the file says 2, which would show up here if the damaged type were
        // accepted.
        if (auto* settings = Resources::Current().Load<testing::TestSettings>(c.file)) {
            EXPECT_EQ(settings->Speed, 0.0f) << "a damaged speed keeps its default";
        }
    }
}

}  // namespace
}  // namespace engine
