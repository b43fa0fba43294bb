#pragma once
// Where a scene object sits: position, rotation and scale relative to its parent, and the
// parent/child hierarchy itself. World matrices are cached and recomputed only after something
// above or at this node moved, so reading them every frame is cheap and never allocates.

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class TransformWatch;

// Frame a rotation or translation is given in: the transform's own axes or the world's.
enum class Space { Self, World };

class Transform final : public Component {
public:
    // Told after a transform got a new parent; the object model reacts (activation, scene).
    using ParentChangedHook = std::function<void(Transform& transform, Transform* oldParent)>;

    Transform() = default;
    ~Transform() override;

    // One global slot, empty by default; returns the hook it replaces. Pass {} to clear it.
    static ParentChangedHook SetParentChangedHook(ParentChangedHook hook);

    // While one of these lives, parent changes do not reach the hook (building whole trees,
    // tearing them down). Nestable; main thread only, like the rest of the hierarchy.
    class SuppressParentChangedHook {
    public:
        SuppressParentChangedHook();
        ~SuppressParentChangedHook();
        SuppressParentChangedHook(const SuppressParentChangedHook&) = delete;
        SuppressParentChangedHook& operator=(const SuppressParentChangedHook&) = delete;
    };

    // Relative to the parent (to the world for a root).
    const glm::vec3& GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    const glm::vec3& GetLocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale);
    // Degrees, each reported in [0, 360); applied roll (z), pitch (x), then yaw (y).
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // In the world.
    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& position);
    const glm::quat& GetRotation() const;
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // World scale read off the world matrix; exact unless a rotated child sits under a
    // non-uniformly scaled parent, where the true shape is skewed and no scale can say it.
    glm::vec3 GetLossyScale() const;

    const glm::mat4& LocalToWorldMatrix() const;
    const glm::mat4& WorldToLocalMatrix() const;

    // Unit axes in the world: z forward, y up, x right.
    glm::vec3 Forward() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;

    // Points take position, rotation and scale; directions only rotation; vectors rotation and
    // scale but not position.
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float angleDegrees, Space space = Space::Self);
    // Self moves along the transform's own axes by world distances (scale does not stretch it).
    void Translate(const glm::vec3& translation, Space space = Space::Self);
    // Turns forward toward `target` with up as near `worldUp` as it can be. No change when the
    // target is where the transform is.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0.0f, 1.0f, 0.0f));

    Transform* GetParent() const { return _parent; }
    // False, and nothing changes, when `parent` is this transform or one of its descendants.
    // worldPositionStays keeps where the object is in the world; otherwise its local values.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    // Null when out of range.
    Transform* GetChild(std::size_t index) const;
    std::span<Transform* const> Children() const { return _children; }
    // Position among the parent's children; 0 for a root (roots are ordered by their scene).
    std::size_t GetSiblingIndex() const;
    // Clamped to the last place.
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // True when `ancestor` is this transform's parent, or its parent's parent, and so on.
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();
    const Transform& Root() const;

private:
    friend class TransformWatch;

    void MarkWorldDirty();
    void UpdateWorld() const;
    void Detach();

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    // A dirty node always has dirty descendants, so marking can stop at the first dirty one.
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::mat4 _worldToLocal{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _worldDirty = true;
    mutable bool _inverseDirty = true;
    TransformWatch* _watches = nullptr;  // told as this node turns dirty
};

}  // namespace engine
