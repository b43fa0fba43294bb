// The edges of panels, buttons and rings, photographed at a large canvas scale: a shape keeps a
// rim of a pixel or two however far it is scaled, where the stretched panel sprite smeared its
// border over many pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/pictures/support/PictureGame.h"

namespace game::pictures {
namespace {

// Canvas units to pixels: a phone's canvas is about three, this is well past it.
constexpr float kScale = 8.0f;
// The shape: 100 x 60 units in the middle of the screen, white on black.
constexpr float kWidthUnits = 100.0f;
constexpr float kHeightUnits = 60.0f;
constexpr float kRadiusUnits = 10.0f;

// Pixels of a run whose brightness lies between the two sides of an edge (10 % to 90 % of
// white), that is, the edge's transition width along the run.
int Soft(const Picture& shot, int x0, int y0, int dx, int dy, int steps) {
    int soft = 0;
    for (int i = 0; i < steps; ++i) {
        const Rgb c = shot.At(x0 + i * dx, y0 + i * dy);
        const int value = (c.r + c.g + c.b) / 3;
        soft += value > 25 && value < 230 ? 1 : 0;
    }
    return soft;
}

class PanelEdgePictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _pictures = new PictureGame();
        ASSERT_TRUE(_pictures->Game().Boot());
    }
    static void TearDownTestSuite() {
        delete _pictures;
        _pictures = nullptr;
    }

    // A black screen over everything with one white image on it, photographed.
    Picture Photograph(const std::string& name, engine::ui::ImageShape shape, float lineWidth,
                       const std::string& sprite) {
        engine::GameObject& root = engine::GameObject::Create("Edge Canvas");
        root.AddComponent<engine::ui::RectTransform>();
        auto& canvas = root.AddComponent<engine::ui::Canvas>();
        canvas.SetScaleMode(engine::ui::ScaleMode::ConstantPixelSize);
        canvas.SetConstantScaleFactor(kScale);
        canvas.SetSortingOrder(30000);
        engine::GameObject& back = engine::GameObject::Create("Back");
        back.GetTransform().SetParent(&root.GetTransform(), false);
        auto& backRect = back.AddComponent<engine::ui::RectTransform>();
        backRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        backRect.SetSizeDelta({0.0f, 0.0f});
        back.AddComponent<engine::ui::Image>().SetColor({0.0f, 0.0f, 0.0f, 1.0f});
        engine::GameObject& panel = engine::GameObject::Create("Panel");
        panel.GetTransform().SetParent(&root.GetTransform(), false);
        auto& rect = panel.AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({kWidthUnits, kHeightUnits});
        auto& image = panel.AddComponent<engine::ui::Image>();
        image.SetSprite(sprite);
        image.SetShape(shape);
        image.SetCornerRadius(kRadiusUnits);
        image.SetLineWidth(lineWidth);
        _pictures->Game().Frames(2);
        Picture shot = _pictures->Photograph(name);
        engine::World::Current().Destroy(root);
        _pictures->Game().Frames(1);
        return shot;
    }

    static inline PictureGame* _pictures = nullptr;
};

TEST_F(PanelEdgePictures, ShapesKeepAPixelOrTwoOfEdgeAtALargeScale) {
    using engine::ui::ImageShape;
    struct Case {
        const char* name;
        ImageShape shape;
        float lineWidth;
    };
    const int cx = kWidth / 2;
    const int cy = kHeight / 2;
    const int halfWidth = static_cast<int>(kWidthUnits * kScale / 2.0f);
    const int halfHeight = static_cast<int>(kHeightUnits * kScale / 2.0f);
    for (const Case c : {Case{"edge-rounded-panel", ImageShape::RoundedRect, 0.0f},
                         Case{"edge-rounded-frame", ImageShape::RoundedRect, 4.0f},
                         Case{"edge-ellipse", ImageShape::Ellipse, 0.0f},
                         Case{"edge-ring", ImageShape::Ellipse, 6.0f}}) {
        SCOPED_TRACE(c.name);
        const Picture shot = Photograph(c.name, c.shape, c.lineWidth, "Ui/Panel");
        ASSERT_FALSE(shot.Empty());
        // Across the outer left and top edges through the middle (a line's inner edge lies
        // further in than the run reaches).
        const int across = 40;
        EXPECT_LE(Soft(shot, cx - halfWidth - across / 2, cy, 1, 0, across), 2)
            << "the left edge is at most two pixels soft";
        EXPECT_LE(Soft(shot, cx, cy - halfHeight - across / 2, 0, 1, across), 2)
            << "the top edge is at most two pixels soft";
        EXPECT_GT(shot.At(cx - halfWidth + 2 + static_cast<int>(c.lineWidth * kScale / 2.0f), cy).r,
                  230)
            << "the shape is drawn white just inside its edge";
        EXPECT_LT(shot.At(cx - halfWidth - 3, cy).r, 25) << "nothing is drawn outside it";
        if (c.shape == ImageShape::RoundedRect) {
            // Diagonally into the top-left corner: its curve is as sharp as its sides (a frame's
            // run crosses its line's inner edge too).
            const int edges = c.lineWidth > 0.0f ? 2 : 1;
            const int corner = static_cast<int>(kRadiusUnits * kScale);
            EXPECT_LE(Soft(shot, cx - halfWidth, cy - halfHeight, 1, 1, corner), 2 * edges)
                << "the rounded corner is at most two pixels soft";
            EXPECT_LT(shot.At(cx - halfWidth + 2, cy - halfHeight + 2).r, 25)
                << "the corner is cut round";
        }
    }
}

TEST_F(PanelEdgePictures, TheStretchedPanelSpriteBlursItsEdgeAtTheSameScale) {
    // What the shapes replace: the 64-pixel sprite stretched eightfold and more.
    const Picture shot =
        Photograph("edge-stretched-sprite", engine::ui::ImageShape::Sprite, 0.0f, "Ui/Panel");
    ASSERT_FALSE(shot.Empty());
    const int halfWidth = static_cast<int>(kWidthUnits * kScale / 2.0f);
    EXPECT_GT(Soft(shot, kWidth / 2 - halfWidth - 20, kHeight / 2, 1, 0, 80), 4)
        << "the sprite's edge spreads over many pixels: the fault the shapes mend";
}

}  // namespace
}  // namespace game::pictures
