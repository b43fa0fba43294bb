#pragma once
// Base of the data assets loaded from the resources folder (settings, catalogues). An asset is
// plain data: its fields come from its JSON file through its Reflect declaration.

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    ~Asset() override = default;

protected:
    Asset() = default;
};

}  // namespace engine
