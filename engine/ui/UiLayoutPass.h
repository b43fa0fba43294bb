#pragma once
// One walk over every canvas, in drawing order: places each rectangle (running layout groups on
// the way), writes the pivots back into the Transforms, folds canvas groups and masks down the
// tree, refreshes selectable tints and collects the graphics to draw and to hit. Its buffers are
// reused frame after frame, so a steady UI allocates nothing here.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiDrawItem.h"

namespace engine::ui {

class UiLayoutPass {
public:
    struct CanvasRange {
        Canvas* canvas;
        Canvas::Frame frame;
        std::uint32_t begin;  // into Items()
        std::uint32_t end;
    };
    struct Hit {
        GameObject* object = nullptr;
        bool interactable = false;
    };

    UiLayoutPass();

    // `canvases` in drawing order.
    void Run(std::span<Canvas* const> canvases);

    std::span<const UiDrawItem> Items() const { return _items; }
    std::span<const CanvasRange> Canvases() const { return _ranges; }
    // The topmost raycast target under a screen point, as of the last run.
    Hit Raycast(glm::vec2 screenPoint) const;

private:
    struct Node {
        RectPlacement placement;
        CanvasGroup::Effect effect;
        Rect clip;
    };
    void Visit(GameObject& object, const Node& parent, bool isRoot);
    void PlaceCanvasTransform(Canvas& canvas, const Canvas::Frame& frame) const;

    std::vector<UiDrawItem> _items;
    std::vector<CanvasRange> _ranges;
    const Canvas::Frame* _frame = nullptr;  // of the canvas being walked
};

}  // namespace engine::ui
