#pragma once
// A catalogue of static data assets: every asset of one type in a resources folder, keyed by its
// identifier field and enumerated in ascending identifier order. Two assets with the same
// identifier are a fault of the data: the first by path is kept and one error line names the
// other file and the field, so the service still comes up with every entry it can trust.
//
//   _drones = StaticDataCatalog::Build(_sourceDrones, &DroneStaticData::DroneId, "DroneId");

#include <fmt/format.h>

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Resources.h"
#include "framework/core/NorixLog.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/StringExtensions.h"

namespace game {

class StaticDataCatalog {
public:
    StaticDataCatalog() = delete;

    // The engine owns the assets for the whole run; the map holds plain pointers to them.
    template <class TData, class TId>
    static std::map<TId, const TData*> Build(std::string_view source, TId TData::*key,
                                             std::string_view field) {
        std::map<TId, const TData*> catalogue;
        for (const TData* data : norix::ResourcesExtensions::LoadResourcesAll<TData>(source)) {
            const auto [kept, added] = catalogue.emplace(data->*key, data);
            if (!added) {
                ReportRepeated(norix::StringExtensions::ToText(data->*key), field, data,
                               kept->second);
            }
        }
        return catalogue;
    }

private:
    static void ReportRepeated(const std::string& id, std::string_view field,
                               const engine::Asset* dropped, const engine::Asset* kept) {
        const auto where = [](const engine::Asset* asset) {
            return engine::Resources::HasCurrent() ? engine::Resources::Current().PathOf(asset)
                                                   : std::string();
        };
        norix::NorixLog::Error(fmt::format(
            "Repeated static data by '{}' in 'Assets/Resources/{}.json', field '{}': the entry "
            "of 'Assets/Resources/{}.json' is kept",
            id, where(dropped), field, where(kept)));
    }
};

}  // namespace game
