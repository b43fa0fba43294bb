#pragma once
// Blurs a drone's propellers at speed: as the blades' spin per frame climbs from `_blurFrom` to
// `_blurTo` degrees, the blades (`Prop_*` nodes of the drone's model) fade out and the see-through
// discs at the same pivots (`PropDisc_*`) fade in, so fast blades read as a disc instead of a
// strobe. The spin comes from the drone's PropellerMovement beside it; without one (the scout
// drone's pusher) this turns the blades itself at `_idleSpin` about `_axis`. The parts are found
// once, on the first frame; per frame only colours change.

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class PropellerMovement;

class PropellerBlur final : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    // 0: sharp blades, 1: discs only.
    float Blur() const { return _blur; }
    // The blur for a spin of `degreesPerFrame`.
    float BlurAt(float degreesPerFrame) const;
    std::size_t BladeCount() const { return _blades.size(); }
    std::size_t DiscCount() const { return _discs.size(); }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_root", _root);
        v("_bladePrefix", _bladePrefix);
        v("_discPrefix", _discPrefix);
        v("_blurFrom", _blurFrom);
        v("_blurTo", _blurTo);
        v("_idleSpin", _idleSpin);
        v("_axis", _axis);
    }

private:
    struct Look {
        engine::Ref<engine::MeshRenderer> renderer;
        glm::vec4 color{1.0f};
        bool transparent = false;
    };

    void Collect(engine::Transform& root);
    void Show(float blur);

    engine::Ref<engine::Transform> _root;  // where the model's nodes are; this object by default
    std::string _bladePrefix = "Prop_";
    std::string _discPrefix = "PropDisc_";
    float _blurFrom = 12.0f;  // degrees per frame at which the disc starts to show
    float _blurTo = 24.0f;    // degrees per frame from which only the disc shows
    float _idleSpin = 30.0f;  // degrees per frame when nothing else turns the blades
    glm::vec3 _axis{0.0f, 1.0f, 0.0f};
    PropellerMovement* _movement = nullptr;
    std::vector<engine::Ref<engine::Transform>> _spinning;  // turned here, without a movement
    std::vector<Look> _blades;
    std::vector<Look> _discs;
    float _blur = -1.0f;  // shown nothing yet
};

}  // namespace game
