#pragma once
// Children in a column, top to bottom (see LayoutGroup).

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class VerticalLayoutGroup final : public LayoutGroup {
public:
    bool IsVertical() const override { return true; }

    template <class V>
    void Reflect(V& v) {
        LayoutGroup::Reflect(v);
    }
};

}  // namespace engine::ui
