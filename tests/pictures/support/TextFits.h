#pragma once
// Whether the label at a path lays its text out inside its own rectangle, for pictures that
// check every caption fits in both languages.

#include <gtest/gtest.h>

#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Text.h"
#include "tests/e2e/support/PlayedGame.h"

namespace game::pictures {

inline ::testing::AssertionResult Fits(e2e::PlayedGame& game, const std::string& path) {
    auto* text = game.Ui().Find<engine::ui::Text>(path);
    if (text == nullptr) {
        return ::testing::AssertionFailure() << "no label at " << path;
    }
    const glm::vec2 size = text->GetRectTransform()->GetSize();
    const glm::vec2 extent = text->Layout(size).Extent();
    if (extent.x > size.x + 0.5f || extent.y > size.y + 0.5f) {
        return ::testing::AssertionFailure()
               << "'" << text->GetText() << "' needs " << extent.x << " x " << extent.y << ", has "
               << size.x << " x " << size.y;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace game::pictures
