/*
 * Keeps a tree of local positions, rotations and scales and derives world values from it on
 * demand. Setters store local values and mark the node and its subtree dirty; getters rebuild a
 * matrix only when its flag is set, going up through the parents first. The world matrix with its
 * rotation and the inverse matrix have separate flags, so reading one does not pay for the other.
 * Const getters write these caches, so concurrent reads need outside locking. Parent and child
 * pointers must always agree, so reparenting and destruction both go through Detach.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/TransformWatch.h"

namespace engine {

namespace {

// A function-local static is built on first use, so a hook can be installed even during static
// initialisation elsewhere.
Transform::ParentChangedHook& Hook() {
    static Transform::ParentChangedHook hook;
    return hook;
}

// A count rather than a flag, so suppressors can nest: with two alive it is 2, and ending the
// inner one leaves 1, which still silences the hook.
int g_hookSuppressed = 0;

// Zero scale has no inverse; treating it as zero keeps inverse transforms finite.
float SafeReciprocal(float value) {
    // For example -0.5 gives -2, while 1e-13 counts as zero and gives 0.
    return std::abs(value) > 1e-12f ? 1.0f / value : 0.0f;
}

}  // namespace

// Hands back the replaced hook so that a caller can put it back later.
Transform::ParentChangedHook Transform::SetParentChangedHook(ParentChangedHook hook) {
    ParentChangedHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

Transform::SuppressParentChangedHook::SuppressParentChangedHook() {
    ++g_hookSuppressed;
}

Transform::SuppressParentChangedHook::~SuppressParentChangedHook() {
    --g_hookSuppressed;
}

Transform::~Transform() {
    // The loop ends only because Unwatch must take the watch off the head of this list.
    while (_watches != nullptr) {
        _watches->Unwatch();
    }
    // The object model destroys whole subtrees; nobody is told, as the objects are going too.
    Detach();
    // Surviving children become roots and keep their local values, so their world pose is now just
    // their local one.
    for (Transform* child : _children) {
        child->_parent = nullptr;
        child->MarkWorldDirty();
    }
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Normalised here so that repeated small turns never drift into a scale.
    _localRotation = glm::normalize(rotation);
    MarkWorldDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    MarkWorldDirty();
}

glm::vec3 Transform::GetLocalEulerAngles() const {
    return EulerFromQuat(_localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::GetPosition() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& position) {
    if (_parent == nullptr) {
        SetLocalPosition(position);
        return;
    }
    // With a parent at (10, 0, 0) and scale 2, world x 14 becomes local x (14 - 10) / 2 = 2. An
    // axis the parent scales to zero yields 0.
    SetLocalPosition(glm::vec3(_parent->WorldToLocalMatrix() * glm::vec4(position, 1.0f)));
}

const glm::quat& Transform::GetRotation() const {
    UpdateWorld();
    return _worldRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    if (_parent == nullptr) {
        SetLocalRotation(rotation);
        return;
    }
    // The conjugate of a unit quaternion is its inverse: under a parent turned 90 degrees about y,
    // a world turn of 120 is stored as 30.
    SetLocalRotation(glm::conjugate(_parent->GetRotation()) * rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::GetEulerAngles() const {
    return EulerFromQuat(GetRotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(QuatFromEuler(degrees));
}

// Takes the world rotation out of the world matrix and reads the diagonal; any shear is dropped. A
// child turned 90 degrees about z under a parent scaled (2, 1, 1) reports (1, 2, 1).
glm::vec3 Transform::GetLossyScale() const {
    const glm::mat3 scaled =
        glm::mat3_cast(glm::conjugate(GetRotation())) * glm::mat3(LocalToWorldMatrix());
    return {scaled[0][0], scaled[1][1], scaled[2][2]};
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return _localToWorld;
}

const glm::mat4& Transform::WorldToLocalMatrix() const {
    if (_inverseDirty) {
        // Built as S^-1 * R^-1 * T^-1 rather than inverting the world matrix: cheaper, exact
        // for rotations, and finite for a zero scale.
        const glm::vec3 inverseScale(SafeReciprocal(_localScale.x), SafeReciprocal(_localScale.y),
                                     SafeReciprocal(_localScale.z));
        glm::mat3 unrotate = glm::mat3_cast(glm::conjugate(_localRotation));
        for (int column = 0; column < 3; ++column) {
            // Multiplying each column by the whole vector scales the rows, which puts S^-1 on the
            // left of R^-1.
            unrotate[column] *= inverseScale;
        }
        glm::mat4 inverse(unrotate);
        // With position x 3, scale 2 and no rotation this is -1.5, so parent x 5 maps to 2.5 - 1.5
        // = 1, and 1 * 2 + 3 leads back to 5.
        inverse[3] = glm::vec4(-(unrotate * _localPosition), 1.0f);
        _worldToLocal = _parent != nullptr ? inverse * _parent->WorldToLocalMatrix() : inverse;
        _inverseDirty = false;
    }
    return _worldToLocal;
}

glm::vec3 Transform::Forward() const {
    return GetRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 Transform::Up() const {
    return GetRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::vec3 Transform::Right() const {
    return GetRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

// Uses the rotation alone, so the length is kept; TransformVector also applies scale, and
// TransformPoint adds the translation.
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return GetRotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::conjugate(GetRotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    return glm::mat3(LocalToWorldMatrix()) * vector;
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    return glm::mat3(WorldToLocalMatrix()) * vector;
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat turn = QuatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * GetRotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float angleDegrees, Space space) {
    const float length = glm::length(axis);
    if (length < 1e-12f) {
        return;  // no axis, no turn (and no NaN)
    }
    const glm::quat turn = glm::angleAxis(glm::radians(angleDegrees), axis / length);
    if (space == Space::Self) {
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * GetRotation());
    }
}

void Transform::Translate(const glm::vec3& translation, Space space) {
    // Self space follows the rotation but not the scale, so one unit forward is one world unit at
    // any scale.
    const glm::vec3 delta = space == Space::Self ? GetRotation() * translation : translation;
    SetPosition(GetPosition() + delta);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 forward = target - GetPosition();
    const float distance = glm::length(forward);
    if (distance < 1e-6f) {
        return;
    }
    forward /= distance;
    glm::vec3 right = glm::cross(worldUp, forward);
    // This compares a squared length, so it catches cross products shorter than 1e-6.
    if (glm::dot(right, right) < 1e-12f) {
        // Looking along worldUp: keep today's right axis, so the turn is a pure pitch.
        const glm::vec3 current = Right();
        right = current - glm::dot(current, forward) * forward;
    }
    right = glm::normalize(right);
    // Already unit length, since forward and right are perpendicular unit vectors. For forward z
    // and worldUp y, right is x and up is y, matching the axes Right and Up rotate.
    const glm::vec3 up = glm::cross(forward, right);
    SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return true;
    }
    // Hanging a node below itself would close a loop, and the walks up the parents would never
    // end.
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return false;
    }
    Transform* const oldParent = _parent;
    // Both values are copied before Detach, while the old parent still counts. Reading them also
    // clears the world flag, so the MarkWorldDirty below cannot return early and reaches the
    // watches and children.
    const glm::mat4 oldWorld = LocalToWorldMatrix();
    const glm::quat oldRotation = GetRotation();

    Detach();
    _parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(this);
    }

    // Otherwise the local values stay as they are and the world pose follows the new parent.
    if (worldPositionStays) {
        const glm::mat4 local =
            parent != nullptr ? parent->WorldToLocalMatrix() * oldWorld : oldWorld;
        _localPosition = glm::vec3(local[3]);
        _localRotation = parent != nullptr
                             ? glm::normalize(glm::conjugate(parent->GetRotation()) * oldRotation)
                             : oldRotation;
        // What the local rotation leaves of the local matrix is the scale; its diagonal is the
        // best a plain scale can do when the new parent shears us.
        const glm::mat3 scaled = glm::mat3_cast(glm::conjugate(_localRotation)) * glm::mat3(local);
        _localScale = {scaled[0][0], scaled[1][1], scaled[2][2]};
    }
    MarkWorldDirty();

    // Runs last, when links and local values are final, so the hook can read the new state; it
    // gets the old parent as an argument.
    if (g_hookSuppressed == 0 && Hook()) {
        Hook()(*this, oldParent);
    }
    return true;
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index] : nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
    if (_parent == nullptr) {
        return 0;
    }
    const auto& siblings = _parent->_children;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                    siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    const auto from = std::find(siblings.begin(), siblings.end(), this);
    // An index past the end means the last place. The size is at least 1 here, as this node is in
    // the list, so the subtraction cannot wrap.
    const auto to =
        siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size() - 1));
    // Rotating keeps the order of the others: in A B C D, moving A to 2 gives B C A D, and moving
    // D to 1 gives A D B C.
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else if (to < from) {
        std::rotate(to, from, from + 1);
    }
}

void Transform::SetAsLastSibling() {
    if (_parent != nullptr) {
        SetSiblingIndex(_parent->_children.size() - 1);
    }
}

// True at any depth, but false for the node itself, which is why SetParent checks that case
// separately.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = _parent; t != nullptr; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent != nullptr) {
        t = t->_parent;
    }
    return *t;
}

const Transform& Transform::Root() const {
    return const_cast<Transform*>(this)->Root();
}

void Transform::MarkWorldDirty() {
    // Rebuilding a node's cache first rebuilds the same cache in its parent, so a child clean in
    // either flag has a parent clean in it too. Watches therefore hear of the first change after a
    // read, not of each change.
    if (_worldDirty && _inverseDirty) {
        return;  // its subtree is dirty already
    }
    _worldDirty = true;
    _inverseDirty = true;
    for (TransformWatch* watch = _watches; watch != nullptr; watch = watch->_next) {
        watch->OnTransformChanged();
    }
    for (Transform* child : _children) {
        child->MarkWorldDirty();
    }
}

void Transform::UpdateWorld() const {
    if (!_worldDirty) {
        return;
    }
    glm::mat3 rotateScale = glm::mat3_cast(_localRotation);
    for (int column = 0; column < 3; ++column) {
        // Scales whole columns, giving R * S: scale acts along the object's own axes before the
        // rotation.
        rotateScale[column] *= _localScale[column];
    }
    glm::mat4 local(rotateScale);
    local[3] = glm::vec4(_localPosition, 1.0f);
    if (_parent != nullptr) {
        _localToWorld = _parent->LocalToWorldMatrix() * local;
        // Rotations are combined apart from the matrix, so scale and shear never leak in;
        // normalising stops rounding from building up down a deep tree.
        _worldRotation = glm::normalize(_parent->GetRotation() * _localRotation);
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
    }
    _worldDirty = false;
}

// Only unlinks, keeping the order of the remaining siblings. Marking dirty and calling the hook
// are left to the caller.
void Transform::Detach() {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

}  // namespace engine
