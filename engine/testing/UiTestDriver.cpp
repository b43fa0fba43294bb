/*
 * Turns widget paths into screen points and reports pointer events there to the UI's event system,
 * which queues them until the engine steps. Click and Drag step the engine themselves, while
 * Press, Move and Release leave that to the caller. Each lookup searches the world anew, so no
 * widget is remembered between calls.
 */
#include "engine/testing/UiTestDriver.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/WidgetFinder.h"

namespace engine::testing {

namespace {

ui::EventSystem& Events() {
    return ui::UiModule::Current()->Events();
}

}  // namespace

UiTestDriver::UiTestDriver(Engine& engine) : _engine(engine) {}

GameObject* UiTestDriver::Find(std::string_view path) const {
    return ui::WidgetFinder(_engine.GetWorld()).Find(path);
}

std::optional<glm::vec2> UiTestDriver::ScreenCenter(std::string_view path) const {
    return ui::WidgetFinder(_engine.GetWorld()).ScreenCenter(path);
}

// Both events are queued before the one step, so they are routed in order within a single frame.
// True means that the events were sent, not that a widget reacted.
bool UiTestDriver::Click(std::string_view path, int pointerId) {
    const std::optional<glm::vec2> center = ScreenCenter(path);
    if (!center) {
        return false;
    }
    Press(pointerId, *center);
    Release(pointerId, *center);
    Step();
    return true;
}

bool UiTestDriver::Drag(std::string_view path, glm::vec2 delta, int steps, int pointerId) {
    const std::optional<glm::vec2> center = ScreenCenter(path);
    if (!center) {
        return false;
    }
    steps = steps < 1 ? 1 : steps;
    Press(pointerId, *center);
    Step();
    for (int i = 1; i <= steps; ++i) {
        // Each point is measured from the centre, so rounding does not add up. A delta of (100, 0)
        // in 4 steps visits offsets 25, 50, 75 and 100, and the release lands exactly on the last
        // one.
        Move(pointerId, *center + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        Step();
    }
    Release(pointerId, *center + delta);
    Step();
    return true;
}

void UiTestDriver::Press(int pointerId, glm::vec2 screenPoint) {
    Events().PointerDown(pointerId, screenPoint);
}

void UiTestDriver::Move(int pointerId, glm::vec2 screenPoint) {
    Events().PointerMove(pointerId, screenPoint);
}

void UiTestDriver::Release(int pointerId, glm::vec2 screenPoint) {
    Events().PointerUp(pointerId, screenPoint);
}

std::optional<std::string> UiTestDriver::LabelText(std::string_view path) const {
    const auto* text = Find<ui::Text>(path);
    if (text == nullptr) {
        return std::nullopt;
    }
    return text->GetText();
}

std::optional<std::string> UiTestDriver::VisibleText(std::string_view path) const {
    const auto* text = Find<ui::Text>(path);
    if (text == nullptr) {
        return std::nullopt;
    }
    if (!text->GetRichText()) {
        return text->GetText();
    }
    ui::RichTextParser parser;
    std::vector<ui::RichTextSpan> spans;
    parser.Parse(text->GetText(), spans);
    std::string visible;
    for (const ui::RichTextSpan& span : spans) {
        // Span ends are exclusive offsets into the marked-up source: begin 3 and end 7 copy four
        // characters.
        visible.append(text->GetText(), span.begin, span.end - span.begin);
    }
    return visible;
}

void UiTestDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        _engine.Step();
    }
}

}  // namespace engine::testing
