#pragma once
// Loading of settings assets and catalogues from the resources folder by path without
// extension ("NorixSettings", "Norix/LoggerSettings", "Services/UISettings"). A miss answers
// none after one error line whose advice depends on whether the asset is a framework one.
// Usable before the container exists.

#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Resources.h"
#include "framework/core/INorixSettings.h"
#include "framework/core/LogText.h"

namespace norix {

class ResourcesExtensions {
public:
    ResourcesExtensions() = delete;

    template <class TResource>
    static TResource* LoadResources(std::string_view source) {
        engine::Resources* resources = CurrentResources();
        TResource* found = resources != nullptr ? resources->Load<TResource>(source) : nullptr;
        if (found == nullptr) {
            ReportMissing("Resource file", source, std::is_base_of_v<INorixSettings, TResource>);
        }
        return found;
    }

    // Every asset of that type under the folder `source`; empty after the error line.
    template <class TResources>
    static std::vector<TResources*> LoadResourcesAll(std::string_view source) {
        engine::Resources* resources = CurrentResources();
        std::vector<TResources*> found;
        if (resources != nullptr) {
            found = resources->LoadAll<TResources>(source);
        }
        if (found.empty()) {
            ReportMissing("Resource files", source, std::is_base_of_v<INorixSettings, TResources>);
        }
        return found;
    }

private:
    static engine::Resources* CurrentResources();
    static void ReportMissing(std::string_view lead, std::string_view source, bool isNorix);
    static void Error(const LogText& msg);
};

}  // namespace norix
