/*
 * Registers a regular and a bold face in one shared atlas and hands them out ready for measuring.
 * The constructor only adds the fonts; rasterising waits until Regular or Bold is called, or until
 * other code builds the atlas first.
 */
#include "engine/ui/UiFonts.h"

#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "engine/core/Console.h"

#ifndef SORTIE_FONT_DIR
// A default only; a build can define its own directory.
#define SORTIE_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace engine::ui {

namespace {

// Latin with its supplement, Cyrillic, dashes and quotes, the euro and numero signs, arrows.
const ImWchar kGlyphRanges[] = {
    0x0020, 0x00FF, 0x0400, 0x052F, 0x2010, 0x205E, 0x20AC,
    0x20AC, 0x2116, 0x2116, 0x2190, 0x2199, 0,
};

ImFont* AddFont(ImFontAtlas& atlas, const char* fileName) {
    const std::filesystem::path file = std::filesystem::path(SORTIE_FONT_DIR) / fileName;
    std::error_code error;
    // Checked first because ImGui asserts on a font file it cannot open. The error_code overload
    // keeps a failed lookup from throwing.
    if (!std::filesystem::is_regular_file(file, error)) {
        Console::Error(
            fmt::format("UI font '{}' is missing; using the built-in Latin font", file.string()));
        return nullptr;
    }
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    // The atlas keeps the pointer to the ranges and reads them when it is built, so the array must
    // outlive this call.
    return atlas.AddFontFromFileTTF(file.string().c_str(), UiFonts::kBakedSize, &config,
                                    kGlyphRanges);
}

}  // namespace

UiFonts& UiFonts::Shared() {
    // Lives until exit, after every ImGui context that shares it.
    static UiFonts fonts;
    return fonts;
}

UiFonts::UiFonts() {
    _atlas.Flags |= ImFontAtlasFlags_NoMouseCursors;
    _regular = AddFont(_atlas, "DejaVuSans.ttf");
    _bold = AddFont(_atlas, "DejaVuSans-Bold.ttf");
    // One fallback font fills whichever slots are empty; a face that did load is kept.
    if (_regular == nullptr || _bold == nullptr) {
        ImFontConfig config;
        config.SizePixels = kBakedSize;
        ImFont* fallback = _atlas.AddFontDefault(&config);
        _regular = _regular != nullptr ? _regular : fallback;
        _bold = _bold != nullptr ? _bold : fallback;
    }
}

void UiFonts::EnsureBuilt() {
    if (!_atlas.IsBuilt()) {
        _atlas.Build();
    }
}

ImFont& UiFonts::Regular() {
    // Glyphs and metrics exist only once the atlas is built.
    EnsureBuilt();
    return *_regular;
}

ImFont& UiFonts::Bold() {
    EnsureBuilt();
    return *_bold;
}

}  // namespace engine::ui
