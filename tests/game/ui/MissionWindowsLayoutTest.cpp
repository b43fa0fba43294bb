// The result, rating and set-up windows laid out on a 16:9 screen and on a tall phone held
// upright, in both languages: every text fits its rectangle, no text runs into another picture
// or text, nothing leaves the screen, and every button can be pressed where it is drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "tests/game/ui/MissionUiGame.h"

namespace game {
namespace {

using testing::MissionUiGame;

struct Box {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;

    bool Overlaps(const Box& other) const {
        constexpr float kTouch = 0.5f;  // pixels; shared edges are fine
        return x0 < other.x1 - kTouch && other.x0 < x1 - kTouch && y0 < other.y1 - kTouch &&
               other.y0 < y1 - kTouch;
    }
};

struct Shown {
    const engine::GameObject* object;
    std::string path;
    Box box;
    bool isText;
    bool isButton;
};

bool IsUnder(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent()) {
        if (&t->GetGameObject() == &ancestor) {
            return true;
        }
    }
    return false;
}

Box ScreenBox(const engine::GameObject& object) {
    engine::Rect r;
    const auto* rect = object.GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr || !rect->GetScreenRect(r)) {
        ADD_FAILURE() << object.GetName() << " has no place on screen";
    }
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

class LayoutCheck {
public:
    explicit LayoutCheck(std::string what) : _what(std::move(what)) {}

    void Collect(const engine::GameObject& object, const std::string& path) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        auto* text = object.GetComponent<engine::ui::Text>();
        const auto* image = object.GetComponent<engine::ui::Image>();
        const bool button = object.GetComponent<engine::ui::Button>() != nullptr;
        if (text != nullptr && text->IsEnabled() && !text->GetText().empty()) {
            CheckText(object, *text, path);
        } else if (button ||
                   (image != nullptr && image->IsEnabled() && image->GetColor().w > 0.0f)) {
            _shown.push_back({&object, path, ScreenBox(object), false, button});
        }
        for (const engine::Transform* child : object.GetTransform().Children()) {
            Collect(child->GetGameObject(), path + "/" + child->GetGameObject().GetName());
        }
    }

    // Texts meet nothing but their own backgrounds, buttons do not overlap one another, and
    // everything stays on the screen.
    void CheckPlacement(const Box& screen) const {
        for (const Shown& a : _shown) {
            EXPECT_TRUE(a.box.x0 >= screen.x0 - 0.5f && a.box.x1 <= screen.x1 + 0.5f &&
                        a.box.y0 >= screen.y0 - 0.5f && a.box.y1 <= screen.y1 + 0.5f)
                << _what << ": " << a.path << " leaves the screen";
            if (!a.isText && !a.isButton) {
                continue;
            }
            for (const Shown& b : _shown) {
                if (&a == &b || IsUnder(*a.object, *b.object) || IsUnder(*b.object, *a.object)) {
                    continue;
                }
                if (a.isText || b.isButton) {
                    EXPECT_FALSE(a.box.Overlaps(b.box))
                        << _what << ": " << a.path << " runs into " << b.path;
                }
            }
        }
    }

    std::size_t Count(bool texts) const {
        return static_cast<std::size_t>(
            std::count_if(_shown.begin(), _shown.end(),
                          [texts](const Shown& s) { return texts ? s.isText : s.isButton; }));
    }

private:
    void CheckText(const engine::GameObject& object, engine::ui::Text& text,
                   const std::string& path) {
        const glm::vec2 size = text.GetRectTransform()->GetSize();
        const engine::ui::TextLayout& layout = text.Layout(size);
        const glm::vec2 extent = layout.Extent();
        EXPECT_LE(extent.x, size.x + 0.5f)
            << _what << ": '" << text.GetText() << "' is wider than " << path;
        EXPECT_LE(extent.y, size.y + 0.5f)
            << _what << ": '" << text.GetText() << "' is taller than " << path;
        const Box rect = ScreenBox(object);
        const float scale = size.x > 0.0f ? (rect.x1 - rect.x0) / size.x : 1.0f;
        Box ink{rect.x1, rect.y1, rect.x0, rect.y0};
        for (const auto& glyph : layout.Glyphs()) {
            ink.x0 = std::min(ink.x0, rect.x0 + glyph.x0 * scale);
            ink.x1 = std::max(ink.x1, rect.x0 + glyph.x1 * scale);
            ink.y0 = std::min(ink.y0, rect.y1 - glyph.y1 * scale);
            ink.y1 = std::max(ink.y1, rect.y1 - glyph.y0 * scale);
        }
        if (!layout.Glyphs().empty()) {
            _shown.push_back({&object, path, ink, true, false});
        }
    }

    std::string _what;
    std::vector<Shown> _shown;
};

// The windows' texts, for the keys the translation files do not carry yet.
void AddMissingTexts(const testing::fs::path& assets) {
    std::ifstream in(testing::RealAssets().parent_path() / "tests" / "game" / "ui" / "data" /
                     "WindowTexts.json");
    const auto texts = nlohmann::json::parse(in);
    for (const char* language : {"English", "Russian"}) {
        const auto file = assets / "Resources" / "Translations" / (std::string(language) + ".json");
        std::ifstream current(file);
        auto json = nlohmann::ordered_json::parse(current);
        auto& entries = json["Localization"];
        for (const auto& [key, value] : texts[language].items()) {
            const bool known = std::any_of(entries.begin(), entries.end(),
                                           [&key](const auto& e) { return e["Key"] == key; });
            if (!known) {
                entries.push_back({{"Key", key}, {"Value", value}});
            }
        }
        std::ofstream(file, std::ios::trunc) << json.dump(2);
    }
}

TEST(MissionWindowsLayout, ResultRatingAndSetupWindowsFit16By9AndAnUprightPhoneInBothLanguages) {
    struct Window {
        WindowId id;
        const char* name;
        std::size_t buttons;
    };
    const Window windows[] = {
        {WindowId::MissionAccomplishedWindow, "MissionAccomplishedWindow", 1},
        {WindowId::MissionFailedWindow, "MissionFailedWindow", 2},
        {WindowId::RateUs, "RateUs", 3},
        {WindowId::RateUsStars, "RateUsStars", 3},
        {WindowId::RateUsFeedback, "RateUsFeedback", 3},
        {WindowId::DroneSetupWindow, "DroneSetupWindow", 13},
        {WindowId::PauseWindow, "PauseWindow", 4},
        {WindowId::ConfirmWindow, "ConfirmWindow", 2},
    };
    struct ScreenSize {
        int width;
        int height;
    };
    for (const ScreenSize screen : {ScreenSize{1920, 1080}, ScreenSize{1080, 2340}}) {
        for (const char* language : {"English", "Russian"}) {
            const std::string what =
                std::to_string(screen.width) + "x" + std::to_string(screen.height) + " " + language;
            SCOPED_TRACE(what);
            testing::ScreenSize size(screen.width, screen.height);
            MissionUiGame game(language, AddMissingTexts);
            game.Start();
            for (const Window& window : windows) {
                game.Open(window.id, [] {});
                engine::ui::UiModule::Current()->Layout();
                const engine::GameObject* root = game.Ui().Find(MissionUiGame::Path(window.name));
                ASSERT_NE(root, nullptr) << window.name;
                LayoutCheck check(what + " " + window.name);
                check.Collect(*root, window.name);
                EXPECT_GE(check.Count(true), 3u) << window.name << ": the texts were found";
                EXPECT_EQ(check.Count(false), window.buttons) << window.name;
                check.CheckPlacement({0.0f, 0.0f, static_cast<float>(screen.width),
                                      static_cast<float>(screen.height)});
                engine::Destroy(*game.Ui().Find(MissionUiGame::Path(window.name)));
                game.Game().Frames(1);
            }
        }
    }
}

}  // namespace
}  // namespace game
