#pragma once
// A view into the world: where the renderer draws from, into which part of the screen, and what
// it clears to. Cameras exist headless too, so the UI and game code can map between screen and
// world without a window. The camera looks along its transform's forward (+z), up is +y.
//
// An offscreen camera draws only into its target texture (set by whoever shows the picture,
// such as a UI camera image), at that texture's size, and never onto the screen; it is never
// the main camera. Image effects do not run on it.
//
// Image effects are the behaviours on the camera's object that implement IImageEffect; they run
// in component order after the camera has drawn.

#include <cstdint>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ray.h"
#include "engine/platform/Screen.h"
#include "engine/render/CameraClearFlags.h"

namespace engine {

class RenderTexture;

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised viewport x, y, width, height
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0.0f;                       // lower draws first
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n draws objects on layer n
    bool offscreen = false;
    // A narrowed view shows black bars beside it, not the cameras drawn before it.
    bool letterbox = false;
    RenderTexture* targetTexture = nullptr;  // not owned; runtime only

    // Offscreen: draws into its target texture (when there is one) and nowhere else.
    bool DrawsToTexture() const { return offscreen || targetTexture != nullptr; }

    // The viewport in screen pixels, origin bottom-left, clipped to the screen (in the target
    // texture's pixels when there is one).
    Rect PixelRect() const;
    float Aspect() const;
    // World to view space, view space in the GL convention (looking down -z); no scale.
    glm::mat4 ViewMatrix() const;
    // View space to clip space, depth -1..1 as GL and GL ES have it.
    glm::mat4 ProjectionMatrix() const;

    // Pixels from the bottom-left of the screen; z is the distance in front of the camera
    // (negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;
    // The inverse: x, y in pixels, z the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;
    // From the near plane through the pixel.
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;

    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask & (1u << layer)) != 0;
    }

    // The enabled camera tagged "MainCamera", else the first enabled one, else null.
    static Camera* Main();
    // Enabled cameras in the order they were enabled (the renderer sorts by depth).
    static std::span<Camera* const> AllEnabled();

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("rect", rect);
        v("backgroundColor", backgroundColor);
        v("clearFlags", clearFlags);
        v("depth", depth);
        v("cullingMask", cullingMask);
        v("offscreen", offscreen);
        v("letterbox", letterbox);
    }

private:
    glm::vec3 ViewPoint(glm::vec2 screenPoint, float distance) const;
};

}  // namespace engine
