/*
 * Turns the canvases' object trees into one flat list of draw items. Run places each canvas that
 * can be drawn and opens a range for it; Visit then descends from its object, handing a Node
 * (placement, group effect, clip) down by copy, so what one branch changes never reaches its
 * siblings. An object takes two loops over its components: the first gathers what shapes it, the
 * second emits its graphics with the finished values. Raycast reads the same list backwards, which
 * keeps hit order tied to drawing order.
 */
#include "engine/ui/UiLayoutPass.h"

#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/UiMath.h"
#include "engine/ui/UiStage.h"

namespace engine::ui {

namespace {

// One bit per role, and all eight bits are taken: a ninth role needs a wider type here, in RolesOf
// and in Visit.
enum Role : std::uint8_t {
    kRect = 1,
    kGroup = 2,
    kLayout = 4,
    kMask = 8,
    kGraphic = 16,
    kSelectable = 32,
    kStage = 64,
    kShrink = 128,
};

// What a component is to the layout, found by dynamic_cast once per concrete type: casts that
// fail cost a string compare of type names each, far too many to repeat every frame.
std::uint8_t RolesOf(Component& component) {
    // Keyed by the address of the type_info and searched linearly; it grows with the number of
    // concrete types met, not with the number of components.
    static std::vector<std::pair<const std::type_info*, std::uint8_t>> known;
    const std::type_info* type = &typeid(component);
    for (const auto& [t, roles] : known) {
        if (t == type) {
            return roles;
        }
    }
    Component* c = &component;
    const auto roles = static_cast<std::uint8_t>(
        (dynamic_cast<RectTransform*>(c) ? kRect : 0) |
        (dynamic_cast<CanvasGroup*>(c) ? kGroup : 0) |
        (dynamic_cast<LayoutGroup*>(c) ? kLayout : 0) | (dynamic_cast<RectMask*>(c) ? kMask : 0) |
        (dynamic_cast<Graphic*>(c) ? kGraphic : 0) |
        (dynamic_cast<Selectable*>(c) ? kSelectable : 0) |
        (dynamic_cast<UiStage*>(c) ? kStage : 0) | (dynamic_cast<ShrinkToFit*>(c) ? kShrink : 0));
    known.emplace_back(type, roles);
    return roles;
}

// Compares exactly and writes only on a difference, so a layout that has settled leaves the
// transform untouched.
void SetLocalPositionIfChanged(Transform& t, glm::vec3 position) {
    if (t.GetLocalPosition() != position) {
        t.SetLocalPosition(position);
    }
}

}  // namespace

UiLayoutPass::UiLayoutPass() {
    _items.reserve(256);
    _ranges.reserve(8);
}

// Without a world camera in camera mode the canvas lies unrotated at z = 0, centred on its frame,
// at the frame's own scale.
void UiLayoutPass::PlaceCanvasTransform(Canvas& canvas, const Canvas::Frame& frame) const {
    Transform& t = canvas.GetTransform();
    glm::vec3 position(frame.Center(), 0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    float scale = frame.scale;
    if (const Camera* camera = canvas.GetWorldCamera();
        camera != nullptr && canvas.GetRenderMode() == RenderMode::ScreenSpaceCamera) {
        // On a plane in front of the camera, sized to fill its view there.
        const float distance = canvas.GetPlaneDistance();
        position = camera->ScreenToWorldPoint(glm::vec3(frame.Center(), distance));
        rotation = camera->GetTransform().GetRotation();
        // With a 60 degree field of view and distance 10 this is 2 * 10 * tan(30 degrees), about
        // 11.55 world units; a frame 1080 pixels high then multiplies the scale by about 0.0107.
        const float viewHeight =
            2.0f * distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        // The floor of 1 keeps a frame of zero height from dividing by zero.
        scale *= viewHeight / std::max(frame.pixels.height, 1.0f);
    }
    if (t.GetPosition() != position) {
        t.SetPosition(position);
    }
    if (t.GetRotation() != rotation) {
        t.SetRotation(rotation);
    }
    const glm::vec3 scale3(scale);
    if (t.GetLocalScale() != scale3) {
        t.SetLocalScale(scale3);
    }
}

void UiLayoutPass::Run(std::span<Canvas* const> canvases) {
    _items.clear();
    _ranges.clear();
    for (Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) {
            continue;
        }
        const Canvas::Frame frame = canvas->ComputeFrame();
        if (!frame.drawable) {
            continue;
        }
        PlaceCanvasTransform(*canvas, frame);
        // The end stays 0 until the walk below has added this canvas's items.
        _ranges.push_back(CanvasRange{canvas, frame, static_cast<std::uint32_t>(_items.size()), 0});
        // Taken after the push_back, since growth of the vector moves its elements. Visit adds no
        // ranges, so the pointer holds for the whole walk.
        _frame = &_ranges.back().frame;
        Node root;
        root.placement = canvas->RootPlacement();
        // BuildDrawData starts each list from this same rectangle, so items under no mask need no
        // clip change there.
        root.clip = frame.viewportOnly ? frame.pixels
                                       : Rect{0.0f, 0.0f, static_cast<float>(Screen::Width()),
                                              static_cast<float>(Screen::Height())};
        Visit(canvas->GetGameObject(), root, true);
        _ranges.back().end = static_cast<std::uint32_t>(_items.size());
    }
    _frame = nullptr;
}

// `parent` is the finished state of the object above. For the root it already holds the canvas's
// own placement, so the root is neither fitted nor placed here.
void UiLayoutPass::Visit(GameObject& object, const Node& parent, bool isRoot) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    Node node = parent;
    Transform& transform = object.GetTransform();
    RectTransform* rect = nullptr;
    LayoutGroup* group = nullptr;
    const ShrinkToFit* shrink = nullptr;
    bool masked = false;
    std::uint8_t present = 0;
    for (const auto& component : object.Components()) {
        Component* c = component.get();
        if (c == &transform) {
            continue;
        }
        const std::uint8_t roles = RolesOf(*c);
        present |= roles;
        // The first matching role wins, so the order of these tests decides for a type that has
        // several. The static_casts are sound because a dynamic_cast on the same type set the bit.
        if (roles & kRect) {
            rect = static_cast<RectTransform*>(c);
        } else if (roles & kGroup) {
            auto* g = static_cast<CanvasGroup*>(c);
            if (g->IsEnabled()) {
                g->Apply(node.effect);
            }
        } else if (roles & kLayout) {
            auto* l = static_cast<LayoutGroup*>(c);
            group = l->IsEnabled() ? l : group;
        } else if (roles & kMask) {
            masked = masked || static_cast<RectMask*>(c)->IsEnabled();
        } else if (roles & kShrink) {
            auto* s = static_cast<ShrinkToFit*>(c);
            shrink = s->IsEnabled() ? s : shrink;
        } else if ((roles & kStage) && !isRoot) {
            // A 3D set: held in the world, out of the canvas's reach, with nothing to draw.
            auto* stage = static_cast<UiStage*>(c);
            // Returns before any placement, and so keeps the whole subtree out of the items. A
            // disabled stage falls through and is laid out like any other object.
            if (stage->IsEnabled()) {
                stage->Hold();
                return;
            }
        }
    }
    if (!isRoot) {
        // Runs before the placement below, which then works from the fitted rectangle.
        if (shrink != nullptr && rect != nullptr) {
            shrink->Fit(*rect, {parent.placement.rect.width, parent.placement.rect.height});
        }
        const glm::vec3& scale = transform.GetLocalScale();
        glm::vec2 pivot;
        RectTransform::PlaceChild(parent.placement, rect, {scale.x, scale.y}, node.placement,
                                  pivot);
        // The group is given the size from the first placement, so it can only run after it. When
        // it reports true, that placement is out of date and is computed again.
        if (group != nullptr && rect != nullptr &&
            group->FitToChildren(*rect, {parent.placement.rect.width, parent.placement.rect.height},
                                 {node.placement.rect.width, node.placement.rect.height})) {
            RectTransform::PlaceChild(parent.placement, rect, {scale.x, scale.y}, node.placement,
                                      pivot);
        }
        // Layout owns x and y only; the z the object already has is kept.
        SetLocalPositionIfChanged(transform, {pivot.x, pivot.y, transform.GetLocalPosition().z});
    }
    const Rect screenRect = _frame->ToScreen(node.placement);
    // Narrowed before the items are made, so a mask clips its own object's graphics as well as its
    // descendants. A clip spanning x 0 to 100 under a mask spanning 50 to 150 leaves 50 to 100.
    if (masked) {
        node.clip = RectIntersection(node.clip, screenRect);
    }
    for (const auto& component : object.Components()) {
        Component* c = component.get();
        // `present` is the union of the roles found above, which spares objects with nothing to
        // draw or tint the second loop.
        if ((present & (kGraphic | kSelectable)) == 0) {
            break;
        }
        if (c == &transform) {
            continue;
        }
        const std::uint8_t roles = RolesOf(*c);
        if (roles & kGraphic) {
            auto* graphic = static_cast<Graphic*>(c);
            if (!graphic->IsEnabled()) {
                continue;
            }
            UiDrawItem& item = _items.emplace_back();
            item.graphic = graphic;
            item.placement = node.placement;
            item.screenRect = screenRect;
            item.clip = node.clip;
            item.screenOrigin = _frame->CanvasToScreen(node.placement.origin);
            // Canvas scale and accumulated placement scale multiply: a placement at 0.5 on a
            // canvas at 2 gives 1 pixel per unit.
            item.pixelsPerUnit = node.placement.scale * _frame->scale;
            item.alpha = node.effect.alpha;
            item.raycastable = graphic->GetRaycastTarget() && node.effect.blocksRaycasts;
            item.interactable = node.effect.interactable;
        } else if (roles & kSelectable) {
            auto* selectable = static_cast<Selectable*>(c);
            if (selectable->IsEnabled()) {
                selectable->RefreshTint(node.effect.interactable);
            }
        }
    }
    // Comes before the descent, so that the children are placed from what the group has arranged.
    if (group != nullptr) {
        group->ArrangeChildren(node.placement.rect);
    }
    for (Transform* child : transform.Children()) {
        Visit(child->GetGameObject(), node, false);
    }
}

// Both the clip and the rectangle must contain the point, so the masked-off part of a graphic is
// not hit. A target that is not interactable still ends the search and hides what lies beneath it;
// one whose graphic is gone is passed over.
UiLayoutPass::Hit UiLayoutPass::Raycast(glm::vec2 screenPoint) const {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (it->raycastable && RectContains(it->clip, screenPoint) &&
            RectContains(it->screenRect, screenPoint)) {
            if (Graphic* graphic = it->graphic.Get()) {
                return Hit{&graphic->GetGameObject(), it->interactable};
            }
        }
    }
    return {};
}

}  // namespace engine::ui
