// Icons and other sprites are drawn from bitmaps at least about as large as they appear: on a
// phone upright (1080 x 2340), a wide screen (2560 x 1080) and the desktop window (1280 x 720),
// no sprite of the menu or of either HUD is magnified so far that it blurs. (Panels, buttons
// and rings are shapes, not sprites, and are sharp at any size.)

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <stb_image.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/TextureImages.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/pictures/support/PictureGame.h"

namespace game::pictures {
namespace {

// A quarter more than the bitmap still reads sharp after filtering; beyond it edges go soft.
constexpr float kMostMagnification = 1.25f;
// Pictures with no edge in them to soften: the menu's backdrop is a smooth gradient and glow
// made to be stretched to any screen shape.
constexpr std::string_view kSmooth[] = {"Ui/Menu/Background"};

bool Smooth(const std::string& sprite) {
    return std::find(std::begin(kSmooth), std::end(kSmooth), sprite) != std::end(kSmooth);
}

// The sprites shown now that are drawn larger than kMostMagnification times their bitmap.
std::vector<std::string> Magnified(PictureGame& pictures) {
    std::vector<std::string> magnified;
    const auto& root = pictures.Game().Engine().GetResources().Root();
    for (engine::ui::Image* image :
         engine::World::Current().FindObjectsOfType<engine::ui::Image>()) {
        if (image->GetSprite().empty() || image->GetShape() != engine::ui::ImageShape::Sprite ||
            !image->IsActiveAndEnabled() || image->GetColor().w <= 0.0f ||
            Smooth(image->GetSprite())) {
            continue;
        }
        engine::Rect r;
        const auto* rect = image->GetRectTransform();
        if (rect == nullptr || !rect->GetScreenRect(r)) {
            continue;
        }
        int width = 0;
        int height = 0;
        if (const engine::TextureImage* made = engine::TextureImages::Find(image->GetSprite())) {
            width = made->width;
            height = made->height;
        } else {
            int channels = 0;
            const std::string file = (root / (image->GetSprite() + ".png")).string();
            if (stbi_info(file.c_str(), &width, &height, &channels) != 1) {
                continue;
            }
        }
        const float scale =
            std::max(r.width / static_cast<float>(width), r.height / static_cast<float>(height));
        if (scale > kMostMagnification) {
            magnified.push_back(fmt::format("{} on {}: {}x{} drawn at {:.0f}x{:.0f} ({:.2f}x)",
                                            image->GetSprite(), image->GetGameObject().GetName(),
                                            width, height, r.width, r.height, scale));
        }
    }
    return magnified;
}

TEST(SpriteScalePictures, NoSpriteOfTheMenuOrTheHudsIsBlownUpOnAnyScreen) {
    struct Case {
        int width;
        int height;
        const char* language;
    };
    for (const Case c :
         {Case{1080, 2340, "Russian"}, Case{2560, 1080, "English"}, Case{1280, 720, "English"}}) {
        const std::string name = fmt::format("{}x{}_{}", c.width, c.height, c.language);
        SCOPED_TRACE(name);
        PictureGame pictures(c.language, c.width, c.height);
        e2e::PlayedGame& game = pictures.Game();
        ASSERT_TRUE(game.Boot());
        pictures.Photograph("sprites-menu_" + name);
        for (const std::string& found : Magnified(pictures)) {
            ADD_FAILURE() << "menu: " << found;
        }
        ASSERT_TRUE(game.EnterMission("DevPolygon", "Easy"));
        game.Frames(3);
        pictures.Photograph("sprites-scout-hud_" + name);
        for (const std::string& found : Magnified(pictures)) {
            ADD_FAILURE() << "scout HUD: " << found;
        }
        ASSERT_TRUE(game.ClickAndStep(std::string(e2e::PlayedGame::kScoutHud) +
                                      "FullInterface/Interface/Buttons/Launch"));
        ASSERT_TRUE(game.StepUntil([&] { return game.Shown("UICanvas/StrikeDroneHud"); }));
        game.Frames(10);
        pictures.Photograph("sprites-strike-hud_" + name);
        for (const std::string& found : Magnified(pictures)) {
            ADD_FAILURE() << "strike HUD: " << found;
        }
    }
}

}  // namespace
}  // namespace game::pictures
