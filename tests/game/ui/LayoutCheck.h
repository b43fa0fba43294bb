#pragma once
// What a window or HUD shows, checked for a player's eye: every text fits its rectangle, no
// text runs into another picture or text, no two panels (pictures that hold texts) or buttons
// overlap, and nothing leaves the safe screen (or, in a scroll view, its viewport's width).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::testing {

struct LayoutBox {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;

    bool Overlaps(const LayoutBox& other) const {
        constexpr float kTouch = 0.5f;  // pixels; shared edges are fine
        return x0 < other.x1 - kTouch && other.x0 < x1 - kTouch && y0 < other.y1 - kTouch &&
               other.y0 < y1 - kTouch;
    }
};

inline LayoutBox ScreenBoxOf(const engine::GameObject& object) {
    engine::Rect r;
    const auto* rect = object.GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr || !rect->GetScreenRect(r)) {
        ADD_FAILURE() << object.GetName() << " has no place on screen";
    }
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

inline LayoutBox SafeScreen() {
    const engine::Rect r = engine::Screen::SafeArea();
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

class LayoutCheck {
public:
    struct Shown {
        const engine::GameObject* object;
        std::string path;
        LayoutBox box;
        bool isText;
        bool isBox;               // a button, or a panel: a picture with a text inside
        bool isBackdrop = false;  // a picture over the whole window: a tint, an overlay
    };

    explicit LayoutCheck(std::string what) : _what(std::move(what)) {}

    void Collect(const engine::GameObject& object, const std::string& path) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        if (!_hasRoot) {
            _hasRoot = true;
            _root = ScreenBoxOf(object);
        }
        auto* text = object.GetComponent<engine::ui::Text>();
        const auto* image = object.GetComponent<engine::ui::Image>();
        const bool visible = image != nullptr && image->IsEnabled() && image->GetColor().w > 0.0f;
        // A button drawn by nothing of its own is a hit area over what it lies on (a whole card
        // that can be tapped), not a box of its own.
        const bool anyButton = object.GetComponent<engine::ui::Button>() != nullptr;
        const bool button = anyButton && (visible || image == nullptr || HoldsText(object));
        _buttons += anyButton ? 1u : 0u;
        if (text != nullptr && text->IsEnabled() && !text->GetText().empty()) {
            CheckText(object, *text, path);
        } else if (button || visible) {
            const LayoutBox box = ScreenBoxOf(object);
            // Over the whole window (the screen, or the camera's part of it in 4:3 mode).
            const bool backdrop = !button && box.x0 <= _root.x0 + 0.5f &&
                                  box.y0 <= _root.y0 + 0.5f && box.x1 >= _root.x1 - 0.5f &&
                                  box.y1 >= _root.y1 - 0.5f;
            _shown.push_back({&object, path, box, false, button || HoldsText(object), backdrop});
        }
        for (const engine::Transform* child : object.GetTransform().Children()) {
            Collect(child->GetGameObject(), path + "/" + child->GetGameObject().GetName());
        }
    }

    void CheckPlacement(const LayoutBox& screen = SafeScreen()) const {
        for (const Shown& a : _shown) {
            const engine::GameObject* mask = MaskAbove(*a.object);
            const LayoutBox bounds = mask != nullptr ? ScreenBoxOf(*mask) : screen;
            EXPECT_TRUE(a.box.x0 >= bounds.x0 - 0.5f && a.box.x1 <= bounds.x1 + 0.5f)
                << _what << ": " << a.path << " leaves the " << (mask ? "viewport" : "screen");
            if (mask == nullptr) {
                EXPECT_TRUE(a.box.y0 >= bounds.y0 - 0.5f && a.box.y1 <= bounds.y1 + 0.5f)
                    << _what << ": " << a.path << " leaves the screen";
            }
            if (!a.isText && !a.isBox) {
                continue;
            }
            for (const Shown& b : _shown) {
                if (&a == &b || b.isBackdrop || IsUnder(*a.object, *b.object) ||
                    IsUnder(*b.object, *a.object)) {
                    continue;
                }
                if (a.isText || b.isBox) {
                    EXPECT_FALSE(a.box.Overlaps(b.box))
                        << _what << ": " << a.path << " runs into " << b.path;
                }
            }
        }
    }

    // Nothing shown here meets `area` (a banner over the window, say).
    void CheckClearOf(const LayoutBox& area, const std::string& areaName) const {
        for (const Shown& a : _shown) {
            if (a.isText || a.isBox) {
                EXPECT_FALSE(a.box.Overlaps(area))
                    << _what << ": " << areaName << " covers " << a.path;
            }
        }
    }

    // The texts shown, or every button (hit areas too).
    std::size_t Count(bool texts) const {
        if (!texts) {
            return _buttons;
        }
        return static_cast<std::size_t>(
            std::count_if(_shown.begin(), _shown.end(), [](const Shown& s) { return s.isText; }));
    }
    const std::vector<Shown>& All() const { return _shown; }

private:
    static bool IsUnder(const engine::GameObject& object, const engine::GameObject& ancestor) {
        for (const engine::Transform* t = &object.GetTransform(); t != nullptr;
             t = t->GetParent()) {
            if (&t->GetGameObject() == &ancestor) {
                return true;
            }
        }
        return false;
    }

    static const engine::GameObject* MaskAbove(const engine::GameObject& object) {
        for (const engine::Transform* t = object.GetTransform().GetParent(); t != nullptr;
             t = t->GetParent()) {
            if (t->GetGameObject().GetComponent<engine::ui::RectMask>() != nullptr) {
                return &t->GetGameObject();
            }
        }
        return nullptr;
    }

    static bool HoldsText(const engine::GameObject& object) {
        for (const engine::Transform* child : object.GetTransform().Children()) {
            if (child->GetGameObject().ActiveSelf() &&
                child->GetGameObject().GetComponent<engine::ui::Text>() != nullptr) {
                return true;
            }
        }
        return false;
    }

    void CheckText(const engine::GameObject& object, engine::ui::Text& text,
                   const std::string& path) {
        const glm::vec2 size = text.GetRectTransform()->GetSize();
        const engine::ui::TextLayout& layout = text.Layout(size);
        const glm::vec2 extent = layout.Extent();
        EXPECT_LE(extent.x, size.x + 0.5f)
            << _what << ": '" << text.GetText() << "' is wider than " << path;
        EXPECT_LE(extent.y, size.y + 0.5f)
            << _what << ": '" << text.GetText() << "' is taller than " << path;
        // The glyphs' box, from the rectangle's top-left corner with y down, onto the screen.
        const LayoutBox rect = ScreenBoxOf(object);
        const float scale = size.x > 0.0f ? (rect.x1 - rect.x0) / size.x : 1.0f;
        LayoutBox ink{rect.x1, rect.y1, rect.x0, rect.y0};
        for (const auto& glyph : layout.Glyphs()) {
            ink.x0 = std::min(ink.x0, rect.x0 + glyph.x0 * scale);
            ink.x1 = std::max(ink.x1, rect.x0 + glyph.x1 * scale);
            ink.y0 = std::min(ink.y0, rect.y1 - glyph.y1 * scale);
            ink.y1 = std::max(ink.y1, rect.y1 - glyph.y0 * scale);
        }
        if (!layout.Glyphs().empty()) {
            _shown.push_back({&object, path, ink, true, false, false});
        }
    }

    std::string _what;
    std::size_t _buttons = 0;
    std::vector<Shown> _shown;
    bool _hasRoot = false;
    LayoutBox _root;
};

}  // namespace game::testing
