#pragma once
// The whole game played in a 1280 x 720 window, or one of the size asked for (the offscreen
// video driver in tests), with
// photographs of the frame on screen. Pictures go to the folder named by SORTIE_PICTURES_DIR
// when it is set (kept for people to look at), else to a temporary folder of the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/RenderModule.h"
#include "engine/ui/RectTransform.h"
#include "tests/e2e/support/PlayedGame.h"
#include "tests/pictures/support/Picture.h"
#include "tests/support/TempDir.h"

namespace game::pictures {

inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 720;

class PictureGame {
public:
    // A window of `width` x `height` pixels: 1280 x 720 unless a test asks for a phone's; a
    // data folder of its own unless one is given (to play on where another game left off).
    explicit PictureGame(std::string_view language = "English", int width = kWidth,
                         int height = kHeight,
                         std::optional<std::filesystem::path> dataDir = std::nullopt)
        : _width(width),
          _height(height),
          _game(std::make_unique<e2e::PlayedGame>(Options(_scratch, width, height, dataDir),
                                                  language)) {}

    e2e::PlayedGame& Game() { return *_game; }

    static std::filesystem::path Folder() {
        if (const char* dir = std::getenv("SORTIE_PICTURES_DIR"); dir != nullptr && *dir != 0) {
            return dir;
        }
        static const engine::testing::TempDir kept;
        return kept.Path();
    }

    // The frame last shown, written as `<name>.png` and read back; empty when none was drawn.
    Picture Photograph(std::string_view name) {
        const std::filesystem::path file = Folder() / (std::string(name) + ".png");
        auto* renderer = _game->Engine().Module<engine::RenderModule>();
        if (renderer == nullptr || !renderer->IsDrawing() || !renderer->WriteScreenshot(file)) {
            ADD_FAILURE() << "no picture " << name;
            return {};
        }
        return Picture::Load(file);
    }

    // Where the widget at `path` lies in a picture (top-left origin); empty when it is not shown.
    PixelBox Box(std::string_view path) const {
        const auto* rect = _game->Ui().Find<engine::ui::RectTransform>(path);
        engine::Rect r;
        if (rect == nullptr || !rect->GetScreenRect(r)) {
            return {};
        }
        const int x0 = static_cast<int>(std::ceil(r.x));
        const int x1 = static_cast<int>(std::floor(r.x + r.width));
        const int y0 = static_cast<int>(std::ceil(static_cast<float>(_height) - r.y - r.height));
        const int y1 = static_cast<int>(std::floor(static_cast<float>(_height) - r.y));
        return {std::max(x0, 0), std::max(y0, 0), std::min(x1, _width), std::min(y1, _height)};
    }

private:
    static engine::EngineOptions Options(const engine::testing::TempDir& scratch, int width,
                                         int height,
                                         const std::optional<std::filesystem::path>& dataDir) {
        // No display on the test machines; a developer may still ask for a real window.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::EngineOptions options = e2e::PlayedGameOptions();
        options.headless = false;
        options.width = width;
        options.height = height;
        if (dataDir.has_value()) {
            options.dataDir = dataDir;
        }
        // Keeps every frame in an image that can be photographed; the one at exit is unused.
        options.screenshot = scratch.Path() / "exit.png";
        return options;
    }

    engine::testing::TempDir _scratch;  // before the game, which writes into it at exit
    int _width;
    int _height;
    std::unique_ptr<e2e::PlayedGame> _game;
};

}  // namespace game::pictures
