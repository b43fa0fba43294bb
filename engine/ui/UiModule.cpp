/*
 * Sorts the registered canvases, runs the layout pass over them and turns its items into ImGui
 * draw lists, one list per canvas range. ImGui serves only as a vertex builder here: no ImGui
 * frame is begun, so the shared drawing state is filled in by hand before the lists are reset. The
 * resulting draw data points into this object's own buffers and stays valid until the next
 * BuildDrawData or the module's destruction.
 */
#include "engine/ui/UiModule.h"

#include <algorithm>

#include <imgui_internal.h>

#include "engine/core/EngineOptions.h"
#include "engine/core/IEngine.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFonts.h"

namespace engine::ui {

namespace {

UiModule* g_current = nullptr;

// From a lower-left origin to ImGui's top-left one, as min x, min y, max x, max y. On a screen 600
// high, x 10, y 20, width 100, height 50 becomes (10, 530, 110, 580).
ImVec4 ToDrawListRect(const Rect& r, float screenHeight) {
    return ImVec4(r.x, screenHeight - (r.y + r.height), r.x + r.width, screenHeight - r.y);
}

// Exact comparison is enough: clips are copied down the tree unchanged, and a needless mismatch
// would only cost one more clip change.
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

UiModule::UiModule(IEngine& engine)
    : _engine(engine), _events(*this), _textures(&_headlessTextures) {
    // The atlas is shared, so the context does not own it and destroying the context leaves it
    // alone.
    _context = ImGui::CreateContext(&UiFonts::Shared().Atlas());
    // CreateContext makes the new context current only when there was none, hence the explicit
    // call.
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    // Null file names stop ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize =
        ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    _canvases.reserve(16);
    _lists.reserve(8);
    _listPointers.reserve(8);
    g_current = this;
}

UiModule::~UiModule() {
    // The lists point to shared data inside the context, so they must go before it does.
    _lists.clear();
    // A module created later may have taken the place; it is left there.
    if (g_current == this) {
        g_current = nullptr;
    }
    ImGui::DestroyContext(_context);
}

UiModule* UiModule::Current() {
    return g_current;
}

// Keeps a plain pointer, so the provider must outlive its use here or be replaced first. The
// generation goes up on each call, even for the same provider.
void UiModule::SetTextureProvider(ITextureProvider* provider) {
    _textures = provider != nullptr ? provider : &_headlessTextures;
    ++_textureGeneration;
}

// Adding a canvas twice changes nothing. Removing and adding it again gives it a new sequence
// number, which puts it last among canvases that otherwise tie.
void UiModule::AddCanvas(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) {
        canvas._enableSequence = _nextSequence++;
        _canvases.push_back(&canvas);
    }
}

void UiModule::RemoveCanvas(Canvas& canvas) {
    std::erase(_canvases, &canvas);
}

void UiModule::SortCanvases() {
    // Camera canvases first (by camera depth), then overlays; then sorting order, then age.
    std::sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
        const bool overlayA = a->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
        const bool overlayB = b->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
        if (overlayA != overlayB) {
            // True when b is the overlay, which puts a, the camera canvas, in front of it in the
            // list.
            return overlayB;
        }
        if (!overlayA) {
            const Camera* ca = a->GetWorldCamera();
            const Camera* cb = b->GetWorldCamera();
            // A canvas without a camera sorts as depth 0.
            const float da = ca != nullptr ? ca->depth : 0.0f;
            const float db = cb != nullptr ? cb->depth : 0.0f;
            if (da != db) {
                return da < db;
            }
        }
        if (a->GetSortingOrder() != b->GetSortingOrder()) {
            return a->GetSortingOrder() < b->GetSortingOrder();
        }
        // The numbers handed out by AddCanvas are unique, so no two canvases tie and the order
        // does not depend on std::sort being stable.
        return a->EnableSequence() < b->EnableSequence();
    });
}

void UiModule::PollEvents() {
    ImGui::SetCurrentContext(_context);
    ImGui::GetIO().DisplaySize =
        ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // The layout is paid for only when there is input to route.
    if (_events.HasQueued()) {
        Layout();
        _events.ProcessQueued();
    }
}

void UiModule::Render() {
    if (_engine.Options().headless) {
        Layout();  // keeps rectangles and hits current for tests; nothing is drawn
    } else {
        BuildDrawData();
    }
}

void UiModule::Layout() {
    SortCanvases();
    _pass.Run(_canvases);
}

void UiModule::PrepareSharedData() {
    ImGui::SetCurrentContext(_context);
    UiFonts& fonts = UiFonts::Shared();
    // Must come before the atlas coordinates below are read, as building the atlas fills them in.
    ImFont& font = fonts.Regular();  // builds the atlas on first use
    ImFontAtlas& atlas = fonts.Atlas();
    ImDrawListSharedData* shared = ImGui::GetDrawListSharedData();
    shared->Font = &font;
    shared->FontSize = font.FontSize;
    shared->TexUvWhitePixel = atlas.TexUvWhitePixel;
    shared->TexUvLines = atlas.TexUvLines;
    shared->CurveTessellationTol = 1.25f;
    shared->SetCircleTessellationMaxError(0.30f);
    shared->ClipRectFullscreen = ImVec4(0.0f, 0.0f, static_cast<float>(Screen::Width()),
                                        static_cast<float>(Screen::Height()));
    // Lets one list pass the reach of 16-bit indices by giving its commands a vertex offset, which
    // the renderer has to apply.
    shared->InitialFlags = ImDrawListFlags_AllowVtxOffset;
}

void UiModule::BuildDrawData() {
    Layout();
    PrepareSharedData();
    const float screenWidth = static_cast<float>(Screen::Width());
    const float screenHeight = static_cast<float>(Screen::Height());
    const auto ranges = _pass.Canvases();
    // The pool only grows; lists beyond the current ranges stay allocated but are left out of the
    // pointers below.
    while (_lists.size() < ranges.size()) {
        _lists.push_back(std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData()));
    }
    UiDrawContext context;
    context.screenHeight = screenHeight;
    context.textures = _textures;
    context.textureGeneration = _textureGeneration;
    context.fontTexture = UiFonts::Shared().Atlas().TexID;
    const auto items = _pass.Items();
    _listPointers.clear();
    int vertices = 0;
    int indices = 0;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const UiLayoutPass::CanvasRange& range = ranges[i];
        ImDrawList& list = *_lists[i];
        // Copies the initial flags from the shared data, so PrepareSharedData has to run first.
        list._ResetForNewFrame();
        const Rect canvasClip = range.frame.viewportOnly
                                    ? range.frame.pixels
                                    : Rect{0.0f, 0.0f, screenWidth, screenHeight};
        const ImVec4 clip = ToDrawListRect(canvasClip, screenHeight);
        list.PushClipRect(ImVec2(clip.x, clip.y), ImVec2(clip.z, clip.w));
        list.PushTextureID(context.fontTexture);
        context.drawList = &list;
        Rect activeClip = canvasClip;
        bool pushed = false;
        for (std::uint32_t k = range.begin; k < range.end; ++k) {
            const UiDrawItem& item = items[k];
            Graphic* graphic = item.graphic.Get();
            if (graphic == nullptr) {
                continue;
            }
            // Clips from the layout are already intersected with those above, so each replaces the
            // last instead of nesting. For clips C, M, M, C with C the canvas clip, the second
            // item pushes M, the third pushes nothing, and the fourth pops M and pushes C.
            if (!SameRect(item.clip, activeClip)) {
                if (pushed) {
                    list.PopClipRect();
                }
                const ImVec4 c = ToDrawListRect(item.clip, screenHeight);
                list.PushClipRect(ImVec2(c.x, c.y), ImVec2(c.z, c.w));
                activeClip = item.clip;
                pushed = true;
            }
            graphic->Draw(context, item);
        }
        // Drops a trailing command that drew nothing. The clips and texture still pushed are
        // cleared by the next reset.
        list._PopUnusedDrawCmd();
        vertices += list.VtxBuffer.Size;
        indices += list.IdxBuffer.Size;
        _listPointers.push_back(&list);
    }
    _drawData.Valid = true;
    _drawData.CmdLists = _listPointers.data();
    _drawData.CmdListsCount = static_cast<int>(_listPointers.size());
    _drawData.TotalVtxCount = vertices;
    _drawData.TotalIdxCount = indices;
    _drawData.DisplayPos = ImVec2(0.0f, 0.0f);
    _drawData.DisplaySize = ImVec2(screenWidth, screenHeight);
    _drawData.FramebufferScale = ImVec2(1.0f, 1.0f);
}

}  // namespace engine::ui
