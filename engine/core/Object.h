#pragma once
// Base of every engine object that others may refer to weakly: scene objects and their
// components. The life block outlives the object, so a weak reference can tell that its target
// is gone without touching freed memory.

#include <memory>

namespace engine {

struct LifeBlock {
    bool alive = true;
};

class Object {
public:
    Object() : _life(std::make_shared<LifeBlock>()) {}
    virtual ~Object() { _life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeBlock>& Life() const { return _life; }
    bool IsAlive() const { return _life->alive; }

protected:
    // Marks the object as gone for every weak reference before its memory goes.
    void MarkDead() { _life->alive = false; }

private:
    std::shared_ptr<LifeBlock> _life;
};

}  // namespace engine
