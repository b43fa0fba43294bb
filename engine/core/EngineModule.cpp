#include "engine/core/EngineModule.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Built on first use, so a registrar may run before anything else of the engine.
std::vector<EngineModuleEntry>& Entries() {
    static std::vector<EngineModuleEntry> entries;
    return entries;
}
}  // namespace

bool EngineModules::Register(EngineModuleEntry entry) {
    auto& entries = Entries();
    for (const EngineModuleEntry& existing : entries) {
        if (existing.name == entry.name) {
            return false;
        }
    }
    entries.push_back(entry);
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
    return true;
}

std::span<const EngineModuleEntry> EngineModules::All() {
    return Entries();
}

}  // namespace engine
