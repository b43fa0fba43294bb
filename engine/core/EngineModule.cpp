#include "engine/core/EngineModule.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// A function-local list: registrations run from static initialisers in any order.
std::vector<EngineModuleEntry>& Entries() {
    static std::vector<EngineModuleEntry> entries;
    return entries;
}
}  // namespace

bool EngineModules::Register(EngineModuleEntry entry) {
    auto& entries = Entries();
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
