#pragma once
// Small component and asset types that the scene tests build from their JSON files.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/Asset.h"
#include "engine/scene/RefCodec.h"

namespace engine::testing {

class TestSettings final : public Asset {
public:
    float Speed = 0.0f;
    std::string Label;
    std::vector<int> Steps;

    template <class V>
    void Reflect(V& v) {
        v("Speed", Speed);
        v("Label", Label);
        v("Steps", Steps);
    }
};

class OtherSettings final : public Asset {
public:
    int Count = 0;
    template <class V>
    void Reflect(V& v) {
        v("Count", Count);
    }
};

// Points at other objects of its tree; counts its own Awake calls.
class TestLink final : public Behaviour {
public:
    Ref<GameObject> Target;
    Ref<TestLink> Peer;
    Ref<Transform> Head;
    int Power = 0;
    int awakeCount = 0;
    bool peerSeenInAwake = false;

    void Awake() override {
        ++awakeCount;
        peerSeenInAwake = static_cast<bool>(Peer);
    }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("Target", Target);
        v("Peer", Peer);
        v("Head", Head);
        v("Power", Power);
    }
};

// Keeps its object across scene loads, as a project bootstrap does.
class TestKeeper final : public Behaviour {
public:
    int destroyed = 0;
    void Awake() override;
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }
};

}  // namespace engine::testing
