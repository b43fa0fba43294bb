// One UI frame of 200 widgets on a headless engine: a whole engine frame (a finger dragging a
// slider routed by the event system, behaviours, the UI module's layout), then the draw lists
// of every canvas and hit tests at a few points, with one label's text changing per frame as a
// HUD's speed read-out does. Counts heap allocations per steady frame, through operator new and
// ImGui's allocator alike; the target is zero.

#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <imgui.h>
#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// Adapts the counter to ImGui's allocator signature, whose second argument is user data that is
// not needed here.
void* CountedAlloc(std::size_t size, void*) {
    return bench::CountedMalloc(size);
}
void CountedFree(void* p, void*) {
    std::free(p);
}
}  // namespace

namespace {

using namespace engine;
using namespace engine::ui;

// Both anchors and the pivot sit at the same corner, so `min` is the offset from the parent's
// corner and `size` the full extent. The probe points and the drag in the benchmark rely on these
// plain coordinates.
RectTransform& Rect(GameObject& parent, const std::string& name, glm::vec2 min, glm::vec2 size) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(min);
    rect.SetSizeDelta(size);
    return rect;
}

Text& Label(GameObject& parent, const std::string& name, std::string text, glm::vec2 min,
            glm::vec2 size) {
    Text& label = Rect(parent, name, min, size).GetGameObject().AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(28);
    return label;
}

// 200 widgets: a HUD of images, labels, buttons, toggles and sliders, and a scrolling list of
// cards (each a background, a title and a button).
Text& BuildUi() {
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    // Running total that decides how many cards fit at the end. The fixed part adds 40 images, 30
    // labels, 20 for buttons with captions, 10 for toggles with marks, 10 for sliders with fills
    // and 1 for the list: 111.
    int widgets = 0;
    for (int i = 0; i < 40; ++i, ++widgets) {
        Image& image = Rect(root, "Image" + std::to_string(i), {i * 40.0f, 20}, {36, 36})
                           .GetGameObject()
                           .AddComponent<Image>();
        image.SetColor({0.2f, 0.4f, 0.8f, 1.0f});
        // Ten of the 40 images are partly filled: 0, 8, 16, 24 and 32 radially, 4, 12, 20, 28 and
        // 36 horizontally. The others keep the default type.
        if (i % 4 == 0) {
            image.SetType(ImageType::Filled);
            image.SetFillMethod(i % 8 == 0 ? FillMethod::Radial360 : FillMethod::Horizontal);
            image.SetFillAmount(0.4f);
        }
    }
    for (int i = 0; i < 30; ++i, ++widgets) {
        // Every third label carries colour, strike-through and bold tags, so markup is part of the
        // load; the other 20 mix Cyrillic, a dash and Latin letters, which are multi-byte UTF-8 in
        // part.
        Label(root, "Label" + std::to_string(i),
              i % 3 == 0 ? "<color=#4CAF50><s>Tank 2/2</s></color> <b>Truck</b> 0/1"
                         : "Осталось дронов: 3 — drones left",
              {20, 80 + i * 30.0f}, {600, 30});
    }
    for (int i = 0; i < 10; ++i, widgets += 2) {
        Image& background =
            Rect(root, "Button" + std::to_string(i), {700, 80 + i * 60.0f}, {300, 50})
                .GetGameObject()
                .AddComponent<Image>();
        background.GetGameObject().AddComponent<Button>();
        Label(background.GetGameObject(), "Caption", "Launch", {10, 5}, {280, 40});
    }
    for (int i = 0; i < 5; ++i, widgets += 2) {
        Image& box = Rect(root, "Toggle" + std::to_string(i), {1050, 80 + i * 60.0f}, {50, 50})
                         .GetGameObject()
                         .AddComponent<Image>();
        Image& mark = Rect(box.GetGameObject(), "Mark", {5, 5}, {40, 40})
                          .GetGameObject()
                          .AddComponent<Image>();
        box.GetGameObject().AddComponent<Toggle>().SetGraphic(&mark);
    }
    for (int i = 0; i < 5; ++i, widgets += 2) {
        Image& track = Rect(root, "Slider" + std::to_string(i), {1150, 80 + i * 60.0f}, {400, 30})
                           .GetGameObject()
                           .AddComponent<Image>();
        RectTransform& fill = Rect(track.GetGameObject(), "Fill", {0, 0}, {0, 0});
        fill.GetGameObject().AddComponent<Image>();
        Slider& slider = track.GetGameObject().AddComponent<Slider>();
        slider.SetFillRect(&fill);
        // The five sliders start at 0.3, 0.4, 0.5, 0.6 and 0.7; the first one is then dragged by
        // the benchmark.
        slider.SetValue(0.3f + 0.1f * static_cast<float>(i));
    }
    RectTransform& viewport = Rect(root, "List", {1300, 400}, {500, 600});
    viewport.GetGameObject().AddComponent<Image>().SetColor({0, 0, 0, 0.3f});
    viewport.GetGameObject().AddComponent<RectMask>();
    viewport.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.9f);
    ScrollRect& scroll = viewport.GetGameObject().AddComponent<ScrollRect>();
    RectTransform& content = Rect(viewport.GetGameObject(), "Content", {0, 0}, {500, 0});
    // Replaces the corner set by Rect with the top left one, so that the column hangs from the top
    // of the viewport and grows downwards. Its height starts at 0 and is left to the fitting
    // column below.
    content.SetAnchors({0, 1}, {0, 1});
    content.SetPivot({0, 1});
    VerticalLayoutGroup& column = content.GetGameObject().AddComponent<VerticalLayoutGroup>();
    column.SetFitContent(true);
    column.SetSpacing(8);
    scroll.SetContent(&content);
    widgets += 1;
    // Goes on while a whole card of three widgets still fits: from 111, 29 cards bring the total
    // to 198, and a thirtieth would make 201. The speed label below is added outside this count.
    for (int i = 0; widgets + 3 <= 200; ++i, widgets += 3) {
        Image& card = Rect(content.GetGameObject(), "Card" + std::to_string(i), {0, 0}, {500, 90})
                          .GetGameObject()
                          .AddComponent<Image>();
        card.GetGameObject().AddComponent<Button>();
        Label(card.GetGameObject(), "Title", "Mission " + std::to_string(i), {10, 50}, {480, 34});
        Label(card.GetGameObject(), "Info", "Difficulty: normal", {10, 10}, {480, 30});
    }
    // Handed back because the benchmark rewrites this label's text each frame.
    return Label(root, "Speed", "0 km/h", {20, 1000}, {300, 40});
}

void BM_UiFrame200Widgets(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "sortie-ui-bench";
    EngineOptions options;
    options.dataDir = dataDir;
    options.echoLog = false;
    Engine engine(options);
    // Blocks that ImGui took earlier from its default malloc can still be released through
    // CountedFree, since that ends in std::free as well.
    ImGui::SetAllocatorFunctions(CountedAlloc, CountedFree, nullptr);
    Screen::SetSize(1920, 1080);
    Text& speed = BuildUi();
    UiModule& ui = *UiModule::Current();
    // The first seven points lie over an image, a label, a button, a toggle, a slider and twice
    // the list; the last, at {1900, 10}, is clear of every widget, so a miss is measured too.
    const glm::vec2 probes[] = {{30, 30},   {200, 200},  {800, 100},  {1075, 100},
                                {1200, 90}, {1500, 700}, {1500, 950}, {1900, 10}};
    int frame = 0;
    EventSystem& events = ui.Events();
    // The track spans x 1150 to 1550 and y 80 to 110, so the press lands on it. Pointer 0 is not
    // lifted afterwards, which makes each later move a drag.
    events.PointerDown(0, {1200, 95});  // on the first slider's track
    auto runFrame = [&] {
        // x runs from 1200 to 1396 in steps of 4 over 50 frames, then jumps back, and so stays on
        // the track.
        events.PointerMove(0, {1200.0f + static_cast<float>(frame % 50) * 4.0f, 95.0f});
        engine.Step();
        char buffer[16];
        const auto end = fmt::format_to_n(buffer, sizeof buffer - 1, "{} km/h", frame++ % 300);
        speed.SetText(std::string(buffer, end.out));  // short: fits the string's own buffer
        // Comes after SetText, so the draw lists are built with this frame's speed text.
        ui.BuildDrawData();
        int hits = 0;
        for (const glm::vec2 p : probes) {
            hits += ui.Raycast(p).object != nullptr ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
        benchmark::DoNotOptimize(ui.DrawData()->TotalVtxCount);
    };
    // The speed text repeats after 300 frames and the drag after 50, so 400 frames pass through
    // both cycles in full before counting starts.
    for (int i = 0; i < 400; ++i) {
        runFrame();  // past Start, the first growth of every buffer and every speed text
    }
    std::int64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::int64_t before = bench::HeapAllocations();
        runFrame();
        allocations += bench::HeapAllocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    // Read while the engine still exists; both figures describe the last frame only, not an
    // average.
    state.counters["vertices"] = benchmark::Counter(ui.DrawData()->TotalVtxCount);
    state.counters["graphics"] =
        benchmark::Counter(static_cast<double>(ui.LastLayout().Items().size()));
    // Back to uncounted malloc and free. The engine is destroyed after this, and blocks from
    // CountedAlloc may then be released here because both frees are std::free.
    ImGui::SetAllocatorFunctions([](std::size_t size, void*) { return std::malloc(size); },
                                 [](void* p, void*) { std::free(p); }, nullptr);
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_UiFrame200Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace

SORTIE_BENCH_MAIN();
