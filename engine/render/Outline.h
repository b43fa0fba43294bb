#pragma once
// A clear coloured contour around the object while enabled: a band of `width` pixels drawn on
// screen around the silhouette of every mesh of the object and its children, the same thickness
// however near the camera is, seen through whatever stands in front as a targeting aid. `width`
// is in pixels of a 1080-line view and scales with the height of the view being drawn. The
// renderer draws it; headless keeps only the data.

#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class MeshRenderer;

class Outline final : public Behaviour {
public:
    static constexpr float kReferenceHeight = 1080.0f;

    glm::vec4 color{1.0f, 0.15f, 0.1f, 1.0f};
    float width = 3.0f;  // pixels at kReferenceHeight

    // The band's thickness in a view `viewHeight` pixels tall: never under one pixel.
    float PixelWidth(float viewHeight) const;

    // The renderers drawn now under this object (levels of detail that are hidden, switched-off
    // parts and meshless ones left out), appended to `out`.
    void CollectParts(std::vector<MeshRenderer*>& out) const;

    static std::span<Outline* const> AllEnabled();
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("color", color);
        v("width", width);
    }
};

}  // namespace engine
