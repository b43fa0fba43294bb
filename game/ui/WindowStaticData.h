#pragma once
// One window of the catalogue "Services/WindowStaticData": its identifier and the resources path
// of its template, whose root carries a component derived from WindowBase.

#include <string>

#include "engine/scene/Asset.h"
#include "game/core/WindowId.h"

namespace game {

class WindowStaticData final : public engine::Asset {
public:
    game::WindowId WindowId = game::WindowId::None;
    std::string Prefab;

    template <class V>
    void Reflect(V& v) {
        v("WindowId", WindowId);
        v("Prefab", Prefab);
    }
};

}  // namespace game
