#pragma once
// The texture provider of a run without a window: it checks once that each sprite's PNG exists
// and can be read (a missing or unreadable one is reported once and answers null), and hands
// out a distinct non-null placeholder id per sprite, as a real texture cache would.

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/render/ITextureProvider.h"

namespace engine::ui {

class HeadlessTextureProvider final : public ITextureProvider {
public:
    // `resourcesRoot` is the resources folder; empty means Resources::Current()'s.
    explicit HeadlessTextureProvider(std::filesystem::path resourcesRoot = {});
    ImTextureID Texture(std::string_view resourcePath) override;

    // A resources path, or empty when it is no safe path inside the resources folder.
    static std::filesystem::path PngFile(const std::filesystem::path& root,
                                         std::string_view resourcePath);

private:
    std::filesystem::path _root;
    std::unordered_map<std::string, ImTextureID> _cache;
    std::uintptr_t _next = 1;
};

}  // namespace engine::ui
