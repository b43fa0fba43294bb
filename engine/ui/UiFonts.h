#pragma once
// The UI's two fonts, DejaVu Sans regular and bold, rasterised once per process into one shared
// atlas (Latin, Cyrillic and common punctuation) at a size that text is scaled down from. The
// atlas is built on first use, so runs that never show text never pay for it. Without the font
// files the built-in Latin font stands in for both, after one error line.

#include <imgui.h>

namespace engine::ui {

class UiFonts {
public:
    static UiFonts& Shared();

    // Not built yet: the renderer's back end builds it on demand, text layout does too.
    ImFontAtlas& Atlas() { return _atlas; }
    ImFont& Regular();
    ImFont& Bold();
    // Atlas pixel size of both fonts.
    static constexpr float kBakedSize = 40.0f;

private:
    UiFonts();
    void EnsureBuilt();

    ImFontAtlas _atlas;
    ImFont* _regular = nullptr;
    ImFont* _bold = nullptr;
};

}  // namespace engine::ui
