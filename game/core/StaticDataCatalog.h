#pragma once
// A catalogue of static data assets: every asset of one type in a resources folder, keyed by its
// identifier field and enumerated in ascending identifier order. Two assets with the same
// identifier are a configuration fault that ends the construction of the owning service.
//
//   _drones = StaticDataCatalog::Build(_sourceDrones, &DroneStaticData::DroneId);

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/core/ResourcesExtensions.h"
#include "framework/core/StringExtensions.h"

namespace game {

class StaticDataCatalog {
public:
    StaticDataCatalog() = delete;

    // The engine owns the assets for the whole run; the map holds plain pointers to them.
    template <class TData, class TId>
    static std::map<TId, const TData*> Build(std::string_view source, TId TData::*key) {
        std::map<TId, const TData*> catalogue;
        for (const TData* data : norix::ResourcesExtensions::LoadResourcesAll<TData>(source)) {
            if (!catalogue.emplace(data->*key, data).second) {
                throw std::runtime_error("Repeated static data by '" +
                                         norix::StringExtensions::ToText(data->*key) + "' in '" +
                                         std::string(source) + "'");
            }
        }
        return catalogue;
    }
};

}  // namespace game
