#pragma once
// Children in a row, left to right (see LayoutGroup).

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    bool IsVertical() const override { return false; }

    template <class V>
    void Reflect(V& v) {
        LayoutGroup::Reflect(v);
    }
};

}  // namespace engine::ui
