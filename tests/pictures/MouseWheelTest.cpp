// The mouse wheel in a real window: an SDL wheel event over the menu's mission list scrolls the
// cards (wheel down shows the ones below, wheel up brings the first back); over no scroll view
// it moves nothing.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/ui/RectTransform.h"
#include "tests/pictures/support/PictureGame.h"

namespace game::pictures {
namespace {

constexpr std::string_view kCards = "UICanvas/MenuWindow/Content/Missions/Viewport/Cards";

// A wheel turn with the mouse at `at` (window pixels from the top-left), as the window system
// reports it.
void PushWheel(float notches, glm::vec2 at) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.which = 0;
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.preciseY = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    event.wheel.mouseX = static_cast<Sint32>(at.x);
    event.wheel.mouseY = static_cast<Sint32>(at.y);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(MouseWheel, TurnsTheMenusMissionListAndNothingElse) {
    PictureGame pictures;
    e2e::PlayedGame& game = pictures.Game();
    ASSERT_TRUE(game.Boot());
    auto* cards = game.Ui().Find<engine::ui::RectTransform>(kCards);
    ASSERT_NE(cards, nullptr);
    const PixelBox list = pictures.Box("UICanvas/MenuWindow/Content/Missions/Viewport");
    ASSERT_FALSE(list.Empty());
    const glm::vec2 overList{(list.x0 + list.x1) * 0.5f, (list.y0 + list.y1) * 0.5f};
    const float rest = cards->GetAnchoredPosition().y;

    PushWheel(-2.0f, overList);
    game.Frames(2);
    const float down = cards->GetAnchoredPosition().y;
    EXPECT_GT(down, rest + 1.0f) << "wheel down lifts the cards to show the ones below";

    PushWheel(-40.0f, overList);
    game.Frames(2);
    const float bottom = cards->GetAnchoredPosition().y;
    EXPECT_GE(bottom, down);
    PushWheel(-1.0f, overList);
    game.Frames(2);
    EXPECT_FLOAT_EQ(cards->GetAnchoredPosition().y, bottom) << "the list stops at its end";

    PushWheel(40.0f, overList);
    game.Frames(2);
    EXPECT_FLOAT_EQ(cards->GetAnchoredPosition().y, rest) << "wheel up brings the first back";

    PushWheel(-2.0f, {5.0f, 5.0f});  // the window's corner, over no list
    game.Frames(2);
    EXPECT_FLOAT_EQ(cards->GetAnchoredPosition().y, rest);
}

}  // namespace
}  // namespace game::pictures
