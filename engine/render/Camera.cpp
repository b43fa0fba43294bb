/*
 * Keeps the list of enabled cameras and maps between world space and a camera's pixels in both
 * directions. The matrices serve world to screen; the way back skips them and builds points from
 * the field of view. Both directions rest on the same clamped angle, PixelRect and Aspect, so they
 * must change together. The camera's fields are read afresh on each call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/EnabledList.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

EnabledList<Camera>& Enabled() {
    static EnabledList<Camera> list;
    return list;
}

// Values a scene may hold that would make the matrices singular are kept in a usable range.
float SafeFieldOfView(float degrees) {
    return std::clamp(degrees, 0.01f, 179.0f);
}
float SafeNear(float nearPlane) {
    return std::max(nearPlane, 1e-5f);
}
float SafeFar(float nearPlane, float farPlane) {
    // Far ends up beyond near, or the projection would divide by a depth range of zero: near 0.3
    // with far 0.1 gives about 0.30004.
    return std::max(farPlane, SafeNear(nearPlane) * 1.0001f + 1e-5f);
}

}  // namespace

// The right and top edges are taken from the unclamped corner, so a rect hanging off the screen is
// cut, not shifted: x -0.25 with width 1 on 800 pixels covers 0 to 600. Holding them at or above
// left and bottom turns a negative size into 0.
Rect Camera::PixelRect() const {
    const bool texture = targetTexture != nullptr;
    const float width = static_cast<float>(texture ? targetTexture->Width() : Screen::Width());
    const float height = static_cast<float>(texture ? targetTexture->Height() : Screen::Height());
    const float left = std::clamp(rect.x, 0.0f, 1.0f);
    const float bottom = std::clamp(rect.y, 0.0f, 1.0f);
    const float right = std::clamp(rect.x + rect.z, left, 1.0f);
    const float top = std::clamp(rect.y + rect.w, bottom, 1.0f);
    return Rect{left * width, bottom * height, (right - left) * width, (top - bottom) * height};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    glm::vec3 position(0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (HasGameObject()) {
        position = GetTransform().GetPosition();
        rotation = GetTransform().GetRotation();
    }
    // Our axes have z forward; GL view space looks down -z, hence the flip.
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // A point 5 in front of the camera has z 5 in its axes and -5 in view space.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveRH_NO(glm::radians(SafeFieldOfView(fieldOfView)), Aspect(),
                                 SafeNear(nearClipPlane), SafeFar(nearClipPlane, farClipPlane));
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(worldPoint, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // A point in the camera's own plane has no projection; keep it finite.
    float w = clip.w;
    if (std::abs(w) < 1e-7f) {
        w = w < 0.0f ? -1e-7f : 1e-7f;
    }
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    const Rect pixels = PixelRect();
    return {pixels.x + (ndc.x + 1.0f) * 0.5f * pixels.width,
            pixels.y + (ndc.y + 1.0f) * 0.5f * pixels.height, -view.z};
}

// At distance 1 the view reaches tan(half the angle) up from its centre, about 0.577 at 60
// degrees; a pixel on the top edge (ny 1) at distance 10 is thus 5.77 up. An empty viewport
// answers with the view's centre line.
glm::vec3 Camera::ViewPoint(glm::vec2 screenPoint, float distance) const {
    const Rect pixels = PixelRect();
    const float nx =
        pixels.width > 0.0f ? (screenPoint.x - pixels.x) / pixels.width * 2.0f - 1.0f : 0.0f;
    const float ny =
        pixels.height > 0.0f ? (screenPoint.y - pixels.y) / pixels.height * 2.0f - 1.0f : 0.0f;
    const float halfHeight = std::tan(glm::radians(SafeFieldOfView(fieldOfView)) * 0.5f);
    // In the camera's own axes: x right, y up, z forward.
    return {nx * halfHeight * Aspect() * distance, ny * halfHeight * distance, distance};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPoint) const {
    const glm::vec3 local = ViewPoint({screenPoint.x, screenPoint.y}, screenPoint.z);
    if (!HasGameObject()) {
        return local;
    }
    const Transform& transform = GetTransform();
    return transform.GetPosition() + transform.GetRotation() * local;
}

// The direction comes from the offset between the camera and the near-plane point, which has a
// length to normalise because SafeNear keeps the distance above 0.
Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    const float nearPlane = SafeNear(nearClipPlane);
    const glm::vec3 local = ViewPoint(screenPoint, nearPlane);
    glm::vec3 position(0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (HasGameObject()) {
        position = GetTransform().GetPosition();
        rotation = GetTransform().GetRotation();
    }
    return Ray{position + rotation * local, glm::normalize(rotation * local)};
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : Enabled().Items()) {
        if (camera->DrawsToTexture()) {
            continue;
        }
        if (camera->HasGameObject() && camera->GetGameObject().CompareTag("MainCamera")) {
            return camera;
        }
        // Only a fallback: the walk goes on, as a tagged camera may come later in the list.
        if (first == nullptr) {
            first = camera;
        }
    }
    return first;
}

// The span looks into the list's own storage, so no camera may be enabled or disabled while it is
// being walked.
std::span<Camera* const> Camera::AllEnabled() {
    return Enabled().Items();
}

void Camera::OnEnable() {
    Enabled().Add(this);
}

// The list holds bare pointers, so a camera has to leave it before it is destroyed.
void Camera::OnDisable() {
    Enabled().Remove(this);
}

}  // namespace engine
