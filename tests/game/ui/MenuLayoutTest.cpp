// The menu and the difficulty window laid out on a 16:9 screen and on a tall phone held upright
// and sideways, in both languages: every text fits its rectangle, no text runs into another
// picture or text, nothing leaves the screen (or, in a scroll view, its viewport's width), and
// every picture shown exists.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "tests/game/ui/MenuGame.h"

namespace game {
namespace {

using testing::MenuGame;

// Measures a window as it is laid out on screen and reports whatever does not fit. CheckWindow
// runs the layout, then a LayoutCheck first collects the visible pictures and texts as pixel boxes
// and afterwards compares those boxes with the screen, the scroll viewports and one another.
// Collecting must come first, because the placement check works only on the stored list. Half a
// pixel of tolerance is allowed throughout, so rounding and shared edges do not count as errors.
struct Box {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;

    bool Overlaps(const Box& other) const {
        constexpr float kTouch = 0.5f;  // pixels; shared edges are fine
        // Both axes must overlap by more than the tolerance. If one box ends at x = 100, a
        // neighbour starting at 99.6 only touches it (99.6 is not below 99.5), while one starting
        // at 99 overlaps.
        return x0 < other.x1 - kTouch && other.x0 < x1 - kTouch && y0 < other.y1 - kTouch &&
               other.y0 < y1 - kTouch;
    }
};

// What one object shows: a picture's rectangle, or the laid-out glyphs of a text.
struct Shown {
    // Not owned; it points into the live window, so the list must not outlast the menu it was
    // collected from.
    const engine::GameObject* object;
    std::string path;
    Box box;
    bool isText;
};

// The walk starts at the object itself, so an object counts as being under itself.
bool IsUnder(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent()) {
        if (&t->GetGameObject() == &ancestor) {
            return true;
        }
    }
    return false;
}

// Starts at the parent, unlike IsUnder: an object that carries a mask is not bounded by its own
// mask. The nearest mask above wins, and null means the screen is the bound.
const engine::GameObject* MaskAbove(const engine::GameObject& object) {
    for (const engine::Transform* t = object.GetTransform().GetParent(); t != nullptr;
         t = t->GetParent()) {
        if (t->GetGameObject().GetComponent<engine::ui::RectMask>() != nullptr) {
            return &t->GetGameObject();
        }
    }
    return nullptr;
}

Box ScreenBox(const engine::GameObject& object) {
    engine::Rect r;
    const auto* rect = object.GetComponent<engine::ui::RectTransform>();
    // ADD_FAILURE records the error without leaving the function, so the caller still gets a box
    // and the remaining objects are checked too.
    if (rect == nullptr || !rect->GetScreenRect(r)) {
        ADD_FAILURE() << object.GetName() << " has no place on screen";
    }
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

class LayoutCheck {
public:
    explicit LayoutCheck(const std::string& what) : _what(what) {}

    // Collects what `root` shows and checks each text against its own rectangle.
    void Collect(const engine::GameObject& object, const std::string& path) {
        // Returning here skips the children as well, so the areas of tabs that are not showing add
        // nothing to the list.
        if (!object.ActiveInHierarchy()) {
            return;
        }
        auto* text = object.GetComponent<engine::ui::Text>();
        const auto* image = object.GetComponent<engine::ui::Image>();
        if (text != nullptr && text->IsEnabled() && !text->GetText().empty()) {
            // An object with a visible text is recorded as text only; the image branch is reached
            // when there is no text to show. Fully transparent images are left out.
            CheckText(object, *text, path);
        } else if (image != nullptr && image->IsEnabled() && image->GetColor().w > 0.0f) {
            // Recorded even without a sprite, since a plain coloured rectangle can still be run
            // into; only the file check needs a sprite name.
            _shown.push_back({&object, path, ScreenBox(object), false});
            if (!image->GetSprite().empty()) {
                const auto file =
                    testing::RealAssets() / "Resources" / (image->GetSprite() + ".png");
                EXPECT_TRUE(std::filesystem::exists(file)) << path << " shows a missing " << file;
            }
        }
        for (const engine::Transform* child : object.GetTransform().Children()) {
            Collect(child->GetGameObject(), path + "/" + child->GetGameObject().GetName());
        }
    }

    // No text meets anything shown that is not its own ancestor or descendant (backgrounds
    // lie under their texts); whatever is in a scroll view is clipped to it, the rest stays on
    // the screen.
    void CheckPlacement(const Box& screen) const {
        for (const Shown& a : _shown) {
            const engine::GameObject* mask = MaskAbove(*a.object);
            const Box bounds = mask != nullptr ? ScreenBox(*mask) : screen;
            EXPECT_TRUE(a.box.x0 >= bounds.x0 - 0.5f && a.box.x1 <= bounds.x1 + 0.5f)
                << _what << ": " << a.path << " leaves the " << (mask ? "viewport" : "screen");
            // Height is checked only outside masks, because a scrolling list may well reach above
            // or below its viewport.
            if (mask == nullptr) {
                EXPECT_TRUE(a.box.y0 >= bounds.y0 - 0.5f && a.box.y1 <= bounds.y1 + 0.5f)
                    << _what << ": " << a.path << " leaves the screen";
            }
            // Only texts are compared with the rest, so two pictures may overlap freely.
            if (!a.isText) {
                continue;
            }
            for (const Shown& b : _shown) {
                if (&a == &b || IsUnder(*a.object, *b.object) || IsUnder(*b.object, *a.object)) {
                    continue;
                }
                EXPECT_FALSE(a.box.Overlaps(b.box))
                    << _what << ": " << a.path << " runs into " << b.path;
            }
        }
    }

    std::size_t TextCount() const {
        return static_cast<std::size_t>(
            std::count_if(_shown.begin(), _shown.end(), [](const Shown& s) { return s.isText; }));
    }

private:
    void CheckText(const engine::GameObject& object, engine::ui::Text& text,
                   const std::string& path) {
        const glm::vec2 size = text.GetRectTransform()->GetSize();
        // The text is laid out at its rectangle's own size, so extent and size share the same
        // units and can be compared before any scaling to pixels.
        const engine::ui::TextLayout& layout = text.Layout(size);
        const glm::vec2 extent = layout.Extent();
        EXPECT_LE(extent.x, size.x + 0.5f)
            << _what << ": '" << text.GetText() << "' is wider than " << path;
        EXPECT_LE(extent.y, size.y + 0.5f)
            << _what << ": '" << text.GetText() << "' is taller than " << path;
        // The glyphs' box, from the rectangle's top-left corner with y down, onto the screen.
        const Box rect = ScreenBox(object);
        // Pixels per layout unit: a rectangle 200 units wide that covers 100 pixels gives 0.5. A
        // zero width falls back to 1 to avoid dividing by zero.
        const float scale = size.x > 0.0f ? (rect.x1 - rect.x0) / size.x : 1.0f;
        // Starts inside out, with the corners swapped, so that min and max shrink it onto the
        // glyphs.
        Box ink{rect.x1, rect.y1, rect.x0, rect.y0};
        for (const auto& glyph : layout.Glyphs()) {
            ink.x0 = std::min(ink.x0, rect.x0 + glyph.x0 * scale);
            ink.x1 = std::max(ink.x1, rect.x0 + glyph.x1 * scale);
            // Glyph y runs down from the top edge while screen y runs up, so the glyph's lower
            // edge y1 gives the box's y0. With rect.y1 = 500, scale 0.5 and a glyph from 10 to 30,
            // the box runs from 485 to 495.
            ink.y0 = std::min(ink.y0, rect.y1 - glyph.y1 * scale);
            ink.y1 = std::max(ink.y1, rect.y1 - glyph.y0 * scale);
        }
        // Without glyphs the box is still inside out and must not enter the list.
        if (!layout.Glyphs().empty()) {
            _shown.push_back({&object, path, ink, true});
        }
    }

    std::string _what;
    std::vector<Shown> _shown;
};

struct Screen {
    int width;
    int height;
};

void CheckWindow(MenuGame& menu, std::string_view window, const std::string& what,
                 const Screen& screen) {
    // Brings the rectangles up to date after the click that changed the window; the boxes below
    // are read from them.
    engine::ui::UiModule::Current()->Layout();
    const engine::GameObject* root = menu.Ui().Find(window);
    ASSERT_NE(root, nullptr) << what;
    LayoutCheck check(what);
    check.Collect(*root, std::string(window));
    // Keeps the check from passing on a window where next to nothing was collected.
    EXPECT_GT(check.TextCount(), 3u) << what << ": the texts were found";
    check.CheckPlacement(
        {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

TEST(MenuLayout, EveryTabAndTheDifficultyWindowFit16By9AndPhonesUprightAndSidewaysInBothLanguages) {
    for (const Screen screen : {Screen{1920, 1080}, Screen{1080, 2340}, Screen{2340, 1080}}) {
        for (const char* language : {"English", "Russian"}) {
            const std::string what =
                std::to_string(screen.width) + "x" + std::to_string(screen.height) + " " + language;
            SCOPED_TRACE(what);
            // Set before the game is built, so that it boots at this size. Locals are destroyed in
            // reverse order, so the menu is gone before the default size returns.
            testing::ScreenSize size(screen.width, screen.height);
            MenuGame menu(language);
            menu.Boot();
            for (const char* tab : {"Missions", "Settings", "About"}) {
                ASSERT_TRUE(menu.ClickMenu(std::string("Tabs/") + tab));
                CheckWindow(menu, "UICanvas/MenuWindow", what + " " + tab, screen);
            }
            // The loop ends on About, and the card's play button can only be pressed while the
            // missions area shows.
            ASSERT_TRUE(menu.ClickMenu("Tabs/Missions"));
            ASSERT_TRUE(menu.ClickMenu(std::string(MenuGame::kCards) + "DevPolygon/Play"));
            CheckWindow(menu, "UICanvas/GameDifficultyWindow", what + " difficulty", screen);
        }
    }
}

}  // namespace
}  // namespace game
