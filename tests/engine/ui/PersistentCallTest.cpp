// Widgets bound to component methods by name in a prefab's JSON: the calls reach the named
// methods with their arguments or the widget's value, a copy of the prefab calls its own copies,
// and a bad binding is reported once, when the tree is built.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TestTypes.h"

namespace uibinding {

// The probe starts as Casual, so only a binding that resolves the name "Acro" can change it.
enum class ProbeMode { Casual, Acro };
ENGINE_ENUM_NAMES(ProbeMode, Casual, Acro)

class UiBindingProbe : public engine::Behaviour {
public:
    // The starting values of these fields differ from the arguments the tests pass, so a call that
    // never arrives leaves a visible trace.
    int launches = 0;
    std::string language;
    engine::GameObject* area = nullptr;
    float volume = -1.0f;
    int flags = 0;
    bool lastFlag = false;
    ProbeMode mode = ProbeMode::Casual;
    int count = 0;

    void LaunchStrikeDrone() { ++launches; }
    void SetLang(const std::string& value) { language = value; }
    void SelectWindow(engine::GameObject& value) { area = &value; }
    void SetVolume(float value) { volume = value; }
    void SetFlag(bool value) {
        // Counted as well as stored: lastFlag starts out false, so the value alone could not show
        // that a call with false arrived.
        ++flags;
        lastFlag = value;
    }
    void SetMode(ProbeMode value) { mode = value; }
    void SetCount(int value) { count = value; }
    // Registered like the others but takes two parameters, which a binding cannot pass; it serves
    // the error case for that.
    void Mix(int, int) {}

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        // The string is the name a binding's "method" field has to match; a name not registered
        // here is reported as an unknown method.
        v.Method("LaunchStrikeDrone", &UiBindingProbe::LaunchStrikeDrone);
        v.Method("SetLang", &UiBindingProbe::SetLang);
        v.Method("SelectWindow", &UiBindingProbe::SelectWindow);
        v.Method("SetVolume", &UiBindingProbe::SetVolume);
        v.Method("SetFlag", &UiBindingProbe::SetFlag);
        v.Method("SetMode", &UiBindingProbe::SetMode);
        v.Method("SetCount", &UiBindingProbe::SetCount);
        v.Method("Mix", &UiBindingProbe::Mix);
    }
};

}  // namespace uibinding

// The JSON below refers to the probe by its bare type name, without the namespace.
SORTIE_TEST_TYPE(uibinding::UiBindingProbe);

namespace engine::ui {
namespace {

using engine::testing::ConsoleCapture;
using testing::UiFixture;
using uibinding::ProbeMode;
using uibinding::UiBindingProbe;

// A canvas with the probe on "Hud" and a widget "Widget" at the lower-left 200x100, whose
// component is `widget` (a JSON object with "$type").
nlohmann::json Tree(const nlohmann::json& widget) {
    const nlohmann::json rect = {{"$type", "RectTransform"},   {"anchorMin", {0, 0}},
                                 {"anchorMax", {0, 0}},        {"pivot", {0, 0}},
                                 {"anchoredPosition", {0, 0}}, {"sizeDelta", {200, 100}}};
    // nlohmann reads a brace list made up of string-and-value pairs as an object, so the extra
    // braces around a lone component or child are what make it an array. The order of the children
    // matters too: the write-back test finds Widget at index 2.
    return {{"name", "Canvas"},
            {"components", {{{"$type", "RectTransform"}}, {{"$type", "Canvas"}}}},
            {"children",
             {{{"name", "Hud"}, {"components", {{{"$type", "UiBindingProbe"}}}}},
              {{"name", "Areas"}, {"children", {{{"name", "Missions"}}}}},
              {{"name", "Widget"}, {"components", {rect, {{"$type", "Image"}}, widget}}}}}};
}

nlohmann::json Call(const char* method, nlohmann::json argument = nullptr) {
    nlohmann::json call = {{"target", "Hud"}, {"component", "UiBindingProbe"}, {"method", method}};
    // Leaving the key out is what tells a binding to use the widget's own value, so a null
    // argument is dropped rather than written.
    if (!argument.is_null()) {
        call["argument"] = std::move(argument);
    }
    return call;
}

struct BindingFixture : UiFixture {
    GameObject* Build(const nlohmann::json& widget) {
        World& world = GetEngine().GetWorld();
        // No such file is read: the tree comes from memory, and the path is only the name that
        // error messages give as their source.
        return ObjectTree::Read(world, Tree(widget), world.ActiveScene(), "Test/Bindings.json",
                                true);
    }
    UiBindingProbe& Probe(const char* root = "Canvas") {
        // The root must already be in the scene, since the result is dereferenced. Passing another
        // root's name reaches the probe of a copy.
        return *Driver().Find<UiBindingProbe>(std::string(root) + "/Hud");
    }
};

TEST(PersistentCalls, AButtonCallsTheNamedMethodsWithTheirArguments) {
    BindingFixture f;
    // Set up before Build, because bad bindings are reported while the tree is built.
    ConsoleCapture console;
    // One click runs the whole list, with one call for each kind of argument: none, text, object,
    // enumeration, integer and float. Object paths start below the tree's root, so
    // "Areas/Missions" is Canvas/Areas/Missions.
    ASSERT_NE(f.Build({{"$type", "Button"},
                       {"onClick",
                        {Call("LaunchStrikeDrone"), Call("SetLang", "Russian"),
                         Call("SelectWindow", "Areas/Missions"), Call("SetMode", "Acro"),
                         Call("SetCount", 7), Call("SetVolume", 2)}}}),
              nullptr);
    EXPECT_EQ(console.Count(LogKind::Error), 0);
    ASSERT_TRUE(f.Driver().Click("Canvas/Widget"));
    UiBindingProbe& probe = f.Probe();
    EXPECT_EQ(probe.launches, 1);
    EXPECT_EQ(probe.language, "Russian");
    EXPECT_EQ(probe.area, f.Driver().Find("Canvas/Areas/Missions"));
    EXPECT_EQ(probe.mode, ProbeMode::Acro) << "an enumeration argument by name";
    EXPECT_EQ(probe.count, 7);
    EXPECT_EQ(probe.volume, 2.0f) << "a whole number passes for a float";
    ASSERT_TRUE(f.Driver().Click("Canvas/Widget"));
    EXPECT_EQ(probe.launches, 2);
}

TEST(PersistentCalls, SlidersAndTogglesHandTheirValueToMethodsWithoutAnArgument) {
    BindingFixture f;
    f.Build({{"$type", "Slider"},
             {"maxValue", 10},
             {"onValueChanged", {Call("SetVolume"), Call("SetCount", 3)}}});
    // Setting the value from code notifies the bindings as well; 6.5 lies below the maxValue of
    // 10.
    f.Driver().Find<Slider>("Canvas/Widget")->SetValue(6.5f);
    EXPECT_EQ(f.Probe().volume, 6.5f);
    EXPECT_EQ(f.Probe().count, 3) << "an argument of its own wins over the value";

    BindingFixture g;
    // Starts off, so the first click hands over true and the second false.
    g.Build({{"$type", "Toggle"}, {"isOn", false}, {"onValueChanged", {Call("SetFlag")}}});
    ASSERT_TRUE(g.Driver().Click("Canvas/Widget"));
    EXPECT_EQ(g.Probe().flags, 1);
    EXPECT_TRUE(g.Probe().lastFlag);
    ASSERT_TRUE(g.Driver().Click("Canvas/Widget"));
    EXPECT_EQ(g.Probe().flags, 2);
    EXPECT_FALSE(g.Probe().lastFlag);
}

TEST(PersistentCalls, ACopyOfATreeCallsItsOwnCopies) {
    BindingFixture f;
    GameObject* original =
        f.Build({{"$type", "Button"},
                 {"onClick", {Call("LaunchStrikeDrone"), Call("SelectWindow", "Areas/Missions")}}});
    ASSERT_NE(original, nullptr);
    GameObject& copy = Instantiate(*original);
    // Gives the copy a root name of its own, so the paths below can tell it from the original.
    copy.SetName("Copy");
    original->SetActive(false);  // so the click lands on the copy
    ASSERT_TRUE(f.Driver().Click("Copy/Widget"));
    EXPECT_EQ(f.Probe("Copy").launches, 1);
    // Objects passed as arguments are redirected into the copy too, not only the targets of the
    // calls.
    EXPECT_EQ(f.Probe("Copy").area, f.Driver().Find("Copy/Areas/Missions"));
    EXPECT_EQ(original->Find("Hud")->GetComponent<UiBindingProbe>()->launches, 0);
}

TEST(PersistentCalls, ABadBindingIsReportedOnceWhenTheTreeIsBuilt) {
    struct Case {
        const char* what;
        nlohmann::json call;
        const char* message;
    };
    // Each entry expects one error even where more is wrong: the call to "Nowhere" also lacks the
    // text SetLang needs, yet the missing object is what gets reported.
    const Case cases[] = {
        {"unknown method", Call("LaunchRocket"), "unknown method"},
        {"unknown component type",
         {{"target", "Hud"}, {"component", "NoSuchHud"}, {"method", "LaunchStrikeDrone"}},
         "no component type"},
        {"component not on the target",
         {{"target", "Areas"}, {"component", "UiBindingProbe"}, {"method", "LaunchStrikeDrone"}},
         "has no such component"},
        {"no such object",
         {{"target", "Nowhere"}, {"component", "UiBindingProbe"}, {"method", "SetLang"}},
         "Nowhere"},
        {"two parameters", Call("Mix"), "arguments a binding cannot pass"},
        {"a button gives no value", Call("SetLang"), "no argument"},
        {"wrong argument kind", Call("SetFlag", "yes"), "not the argument"},
        {"argument object missing", Call("SelectWindow", "Areas/Nowhere"), "Areas/Nowhere"},
        {"fields missing", {{"target", "Hud"}}, "needs \"target\""},
    };
    for (const Case& c : cases) {
        BindingFixture f;
        ConsoleCapture console;
        // The bad call stands first in the list, so the click below also shows that it does not
        // hold up the good one after it.
        GameObject* tree =
            f.Build({{"$type", "Button"}, {"onClick", {c.call, Call("LaunchStrikeDrone")}}});
        ASSERT_NE(tree, nullptr) << c.what;
        EXPECT_EQ(console.Count(LogKind::Error), 1) << c.what;
        EXPECT_TRUE(console.Contains(c.message)) << c.what;
        EXPECT_TRUE(console.Contains("Test/Bindings.json")) << c.what << ": names the file";
        ASSERT_TRUE(f.Driver().Click("Canvas/Widget"));
        // Copied only after the click, so the click has a single tree to land on. The step then
        // gives the copy a frame in which a repeated report would show.
        Instantiate(*tree).SetName("Copy");
        f.Driver().Step();
        EXPECT_EQ(console.Count(LogKind::Error), 1)
            << c.what << ": neither clicks nor copies repeat it";
        // Reads the original's probe, which has had one click.
        EXPECT_EQ(f.Probe().launches, 1) << c.what << ": the good call beside it still works";
    }
}

TEST(PersistentCalls, BindingsAreWrittenBackAsTheyWereRead) {
    BindingFixture f;
    GameObject* tree = f.Build({{"$type", "Button"}, {"onClick", {Call("SetLang", "English")}}});
    const nlohmann::json written = ObjectTree::Write(*tree);
    nlohmann::json onClick;
    // Index 2 is Widget in Tree's order. If no Button were written, onClick would stay null and
    // the comparison below would fail.
    for (const nlohmann::json& component : written.at("children").at(2).at("components")) {
        if (component.value("$type", "") == "Button") {
            onClick = component.at("onClick");
        }
    }
    // Equality covers the whole call, so a field added or dropped in writing fails as well.
    EXPECT_EQ(onClick, nlohmann::json::array({Call("SetLang", "English")})) << written.dump();
}

}  // namespace
}  // namespace engine::ui
