#pragma once
// A hook for a system that mirrors a transform elsewhere (the physics world): told when the
// transform's world pose or scale may have changed, by its own setters, a parent's move or a new
// parent, so the mirror reads only what moved. A change is told once after each read of the
// world values; read them after being told, or later changes go untold. Several watches may sit on
// one transform; a watch is on at most one. Main thread only, like the hierarchy.

namespace engine {

class Transform;

class TransformWatch {
public:
    TransformWatch() = default;
    virtual ~TransformWatch() { Unwatch(); }
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

    // Moves the watch to `transform`.
    void Watch(Transform& transform);
    void Unwatch();
    Transform* Watched() const { return _transform; }

protected:
    virtual void OnTransformChanged() = 0;

private:
    friend class Transform;

    Transform* _transform = nullptr;
    TransformWatch* _next = nullptr;  // the transform's list of watches
};

}  // namespace engine
