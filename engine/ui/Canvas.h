#pragma once
// The root of a UI tree: everything below it is laid out in canvas units and drawn after the 3D
// scene. A reference resolution (1920x1080 unless set) is scaled to the screen, matching width,
// height or a blend of both, so a layout made for one screen fits any other; the resulting scale
// factor (screen pixels per canvas unit) is readable. An overlay canvas covers the whole screen;
// a screen-space-camera canvas covers its camera's viewport and is drawn only while it has an
// enabled camera. Several canvases draw in order: camera canvases (by camera depth) before
// overlay ones, then by sorting order, then in the order they were enabled. A canvas below
// another canvas is laid out as a plain rectangle of the outer one.

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/RectPlacement.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
ENGINE_ENUM_NAMES(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera)

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENGINE_ENUM_NAMES(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)

class Canvas : public Behaviour {
public:
    // The part of the screen a canvas covers and how canvas units map onto it.
    struct Frame {
        Rect pixels;           // screen pixels, origin bottom-left
        float scale = 1.0f;    // pixels per canvas unit
        bool drawable = true;  // false: a camera canvas without a camera
        bool viewportOnly = false;

        glm::vec2 Center() const {
            return {pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f};
        }
        glm::vec2 CanvasToScreen(glm::vec2 p) const { return Center() + p * scale; }
        glm::vec2 ScreenToCanvas(glm::vec2 p) const { return (p - Center()) / scale; }
        // A camera canvas maps only points inside its camera's viewport.
        bool Covers(glm::vec2 screenPoint) const;
        Rect ToScreen(const RectPlacement& placement) const;
    };

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    // The camera of a screen-space-camera canvas.
    Camera* GetWorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { _worldCamera = camera; }
    // How far in front of its camera a camera canvas sits (world units).
    float GetPlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    ScaleMode GetScaleMode() const { return _scaleMode; }
    void SetScaleMode(ScaleMode mode) { _scaleMode = mode; }
    const glm::vec2& GetReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution) { _referenceResolution = resolution; }
    // 0 matches the width, 1 the height, between blends the two (logarithmically).
    float GetMatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }
    // The factor of ConstantPixelSize.
    void SetConstantScaleFactor(float factor) { _constantScaleFactor = factor; }

    // Screen pixels per canvas unit, for the screen (or viewport) as it is now.
    float ScaleFactor() const { return ComputeFrame().scale; }
    // The canvas's own size in canvas units.
    glm::vec2 Size() const;
    Frame ComputeFrame() const;
    // The placement of the canvas's own rectangle: centred on its pivot, scale 1.
    RectPlacement RootPlacement() const;
    // No canvas above it.
    bool IsRootCanvas() const;
    // Set by the UI module on enabling; orders canvases that sort alike.
    std::uint64_t EnableSequence() const { return _enableSequence; }

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("renderMode", _renderMode);
        v("worldCamera", _worldCamera);
        v("planeDistance", _planeDistance);
        v("sortingOrder", _sortingOrder);
        v("scaleMode", _scaleMode);
        v("referenceResolution", _referenceResolution);
        v("matchWidthOrHeight", _matchWidthOrHeight);
        v("scaleFactor", _constantScaleFactor);
    }

private:
    friend class UiModule;
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 _referenceResolution{1920.0f, 1080.0f};
    float _matchWidthOrHeight = 0.0f;
    float _constantScaleFactor = 1.0f;
    std::uint64_t _enableSequence = 0;
};

}  // namespace engine::ui
