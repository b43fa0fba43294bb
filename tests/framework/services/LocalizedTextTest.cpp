// The label components: the text on enabling, refreshes on language changes while enabled, the
// catch-up of a label that was disabled, upper case, and labels without the service.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/ui/Text.h"
#include "framework/services/LocalizationService.h"
#include "framework/services/LocalizedText.h"
#include "framework/services/LocalizedTextLegacy.h"
#include "tests/framework/services/ServicesTestContainer.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::servicestest {
namespace {

// Labels are tested by building inactive objects, activating them and watching their text while
// the language changes. MakeLabel prepares the object with a text and a label component, and the
// fixture supplies the localization service the label looks up and subscribes to. The number of
// subscribers shows whether a label listens, and its text shows whether it has refreshed. The last
// test leaves the container out, so the labels find no service.
LanguageId English() {
    return LanguageId::English;
}

// An inactive label object with its text and the component read from `fields`.
template <class TLabel>
engine::ui::Text& MakeLabel(std::string_view fields, std::string editorText = "editor") {
    engine::GameObject& object = engine::GameObject::Create("Label");
    // The object is made inactive before the label is added, because otherwise the label would be
    // enabled before its key has been read from the JSON.
    object.SetActive(false);
    auto& text = object.AddComponent<engine::ui::Text>();
    text.SetText(std::move(editorText));
    auto& label = object.AddComponent<TLabel>();
    // An EXPECT is needed here: the fatal ASSERT form returns without a value and does not compile
    // in a function that returns a reference.
    EXPECT_TRUE(engine::FromJsonText(fields, label));
    return text;
}

class LocalizedTextTest : public ::testing::Test {
protected:
    LocalizedTextTest() {
        _container.Add<ILocalizationService>(std::make_unique<LocalizationService>(&English));
        _container.Setup();
    }

    ILocalizationService& Localization() {
        return *_container.Container().GetSingle<ILocalizationService>();
    }

    testing::FrameworkTestEngine _engine;
    ServicesTestContainer _container{*_engine};
};

TEST_F(LocalizedTextTest, AnEnabledLabelFollowsLanguageChangesAndADisabledOneCatchesUp) {
    engine::ui::Text& shown = MakeLabel<LocalizedText>(R"({ "_key": "Hello" })");
    engine::ui::Text& hidden = MakeLabel<LocalizedText>(R"({ "_key": "Hello" })");
    EXPECT_EQ(shown.GetText(), "editor") << "nothing happens before the label is active";

    shown.GetGameObject().SetActive(true);
    hidden.GetGameObject().SetActive(true);
    EXPECT_EQ(shown.GetText(), "Hello");
    // Each enabled label holds one subscription, so the count follows the labels as they are
    // switched on and off.
    EXPECT_EQ(Localization().OnLocalizationUpdate().SubscriberCount(), 2u);

    hidden.GetGameObject().SetActive(false);
    EXPECT_EQ(Localization().OnLocalizationUpdate().SubscriberCount(), 1u);
    // Only the shown label is subscribed at this point, so the hidden one must miss the change and
    // keep its English text.
    Localization().SetLanguage(LanguageId::Russian);
    EXPECT_EQ(shown.GetText(), "Привет");
    EXPECT_EQ(hidden.GetText(), "Hello") << "a disabled label does not listen";

    hidden.GetGameObject().SetActive(true);
    EXPECT_EQ(hidden.GetText(), "Привет") << "enabling refreshes it first";
}

TEST_F(LocalizedTextTest, TheLegacyLabelShowsUpperCaseFromTheStartAndAfterEachChange) {
    struct Case {
        const char* fields;
        const char* english;
        const char* russian;
    };
    // Upper case can lengthen a text, as straße becomes STRASSE, and it has to handle Cyrillic
    // letters including ё. It is applied after the lookup, so the quoted form of a missing key is
    // raised as well.
    const Case cases[] = {
        {R"({ "_key": "Street", "_isUpper": true })", "STRASSE", "УЛИЦА ЁЛОК"},
        {R"({ "_key": "Street", "_isUpper": false })", "straße", "улица ёлок"},
        {R"({ "_key": "Absent", "_isUpper": true })", "'ABSENT'", "'ABSENT'"},
    };
    for (const Case& c : cases) {
        // The previous case ended in Russian, so the language is put back before the new label is
        // enabled.
        Localization().SetLanguage(LanguageId::English);
        engine::ui::Text& text = MakeLabel<LocalizedTextLegacy>(c.fields);
        text.GetGameObject().SetActive(true);
        EXPECT_EQ(text.GetText(), c.english) << c.fields;
        Localization().SetLanguage(LanguageId::Russian);
        EXPECT_EQ(text.GetText(), c.russian) << c.fields;
    }
}

TEST(LocalizedTextWithoutService, LabelsKeepTheirEditorText) {
    // With an engine but no container there is no localization service to find. Enabling must then
    // leave the text alone, and the upper-case flag of the legacy label must not turn it into
    // AUTHORED.
    testing::FrameworkTestEngine engine;
    engine::ui::Text& plain = MakeLabel<LocalizedText>(R"({ "_key": "Hello" })", "Authored");
    engine::ui::Text& legacy =
        MakeLabel<LocalizedTextLegacy>(R"({ "_key": "Hello", "_isUpper": true })", "Authored");
    plain.GetGameObject().SetActive(true);
    legacy.GetGameObject().SetActive(true);
    EXPECT_EQ(plain.GetText(), "Authored");
    EXPECT_EQ(legacy.GetText(), "Authored");
}

}  // namespace
}  // namespace norix::servicestest
