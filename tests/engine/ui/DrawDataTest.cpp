// The frame's UI draw data as the renderer gets it: one list per shown canvas in drawing order,
// pixels from the top-left, and geometry where the layout put each graphic.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/ConsoleCapture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

// Starts inside out, so the first vertex sets both corners. With no vertices min stays greater
// than max, which is why the fill test checks the vertex count before using the bounds.
struct Bounds {
    ImVec2 min{1e9f, 1e9f};
    ImVec2 max{-1e9f, -1e9f};
};

// Takes in the list's whole vertex buffer and ignores clip rectangles, so it tells where geometry
// was put, not what stays visible.
Bounds VertexBounds(const ImDrawList& list) {
    Bounds b;
    for (const ImDrawVert& v : list.VtxBuffer) {
        b.min = ImVec2(std::min(b.min.x, v.pos.x), std::min(b.min.y, v.pos.y));
        b.max = ImVec2(std::max(b.max.x, v.pos.x), std::max(b.max.y, v.pos.y));
    }
    return b;
}

// Area covered by the list's triangles.
float TriangleArea(const ImDrawList& list) {
    float area = 0.0f;
    for (int i = 0; i + 2 < list.IdxBuffer.Size; i += 3) {
        const ImVec2 a = list.VtxBuffer[list.IdxBuffer[i]].pos;
        const ImVec2 b = list.VtxBuffer[list.IdxBuffer[i + 1]].pos;
        const ImVec2 c = list.VtxBuffer[list.IdxBuffer[i + 2]].pos;
        // Half the absolute cross product of two edges, so the winding does not matter. A 200 by
        // 100 quad gives two triangles of 10000 each, 20000 in all. Triangles that overlap are
        // counted twice, so a fill that covers a spot twice shows up as too large an area.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(DrawData, OneListPerCanvasInDrawingOrderInTopLeftPixels) {
    UiFixture ui;
    // Half of 1920 by 1080 in each direction, so canvas units shrink to half a pixel: the 200 by
    // 100 image A becomes 100 by 50 pixels.
    Screen::SetSize(960, 540);
    // Created first but sorted last, so a list in creation order would fail the test.
    Canvas& late = ui.MakeCanvas("Late", 2);
    Canvas& early = ui.MakeCanvas("Early", 1);
    UiFixture::MakeImage(early.GetGameObject(), "A", {0, 0}, {200, 100});  // lower-left corner
    UiFixture::MakeImage(late.GetGameObject(), "B", {0, 0}, {20, 20});
    UiFixture::MakeImage(late.GetGameObject(), "C", {1000, 1000}, {20, 20});
    ui.Ui().BuildDrawData();
    const ImDrawData& data = *ui.Ui().DrawData();
    ASSERT_TRUE(data.Valid);
    ASSERT_EQ(data.CmdListsCount, 2);
    EXPECT_EQ(data.DisplaySize.x, 960.0f);
    EXPECT_EQ(data.DisplaySize.y, 540.0f);
    // The vertex counts tell the canvases apart: Early has one image of 4 vertices, Late has two
    // and so 8.
    EXPECT_EQ(data.CmdLists[0]->VtxBuffer.Size, 4) << "the lower sorting order comes first";
    EXPECT_EQ(data.CmdLists[1]->VtxBuffer.Size, 8);
    EXPECT_EQ(data.TotalVtxCount, 12);
    const Bounds a = VertexBounds(*data.CmdLists[0]);
    EXPECT_FLOAT_EQ(a.min.x, 0.0f);
    EXPECT_FLOAT_EQ(a.max.x, 100.0f);
    // Y is flipped: A is 50 pixels high and stands on the bottom edge, so its top is at 540 - 50 =
    // 490.
    EXPECT_FLOAT_EQ(a.min.y, 490.0f) << "the lower-left corner is near the bottom of the screen";
    EXPECT_FLOAT_EQ(a.max.y, 540.0f);
}

TEST(DrawData, FilledImagesCoverTheirFillAmount) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.4f},
        {FillMethod::Horizontal, 1, 0.4f},
        {FillMethod::Vertical, 0, 0.25f},
        {FillMethod::Radial360, 0, 0.125f},
        // A radial fill sweeps an angle; at whole eighths it also covers that share of area.
        {FillMethod::Radial360, 2, 0.375f},
        {FillMethod::Radial360, 3, 0.875f},
        {FillMethod::Radial360, 1, 1.0f},
        {FillMethod::Radial360, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so CmdLists[0] holds just this one gauge.
        UiFixture ui;
        Canvas& canvas = ui.MakeCanvas();
        Image& image =
            UiFixture::MakeImage(canvas.GetGameObject(), "Gauge", {100, 100}, {400, 200});
        image.SetType(ImageType::Filled);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.amount);
        ui.Ui().BuildDrawData();
        const ImDrawList& list = *ui.Ui().DrawData()->CmdLists[0];
        // The full image covers 80000 square pixels, so a horizontal fill of 0.4 should cover
        // 32000. A radial eighth is the triangle from the centre to the middle of an edge to a
        // corner: half of 200 by 100, or 10000, again an eighth.
        EXPECT_NEAR(TriangleArea(list), 400.0f * 200.0f * c.amount, 1.0f)
            << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount "
            << c.amount;
        // With an amount of 0 there may be no vertices, and the bounds would then be meaningless.
        if (list.VtxBuffer.Size > 0) {
            const Bounds b = VertexBounds(list);
            EXPECT_GE(b.min.x, 100.0f - 1e-3f);
            EXPECT_LE(b.max.x, 500.0f + 1e-3f);
            // The image spans 100 to 300 from the bottom of a screen 1080 high, which is 780 to
            // 980 counted from the top. The small margin allows for float rounding.
            EXPECT_GE(b.min.y, 1080.0f - 300.0f - 1e-3f);
            EXPECT_LE(b.max.y, 1080.0f - 100.0f + 1e-3f);
        }
    }
}

TEST(DrawData, RadialFillEndsAtTheSweptAngle) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    Image& image = UiFixture::MakeImage(canvas.GetGameObject(), "Gauge", {0, 0}, {400, 200});
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillOrigin(2);  // from the top, clockwise
    image.SetFillAmount(0.4f);
    ui.Ui().BuildDrawData();
    const ImDrawList& list = *ui.Ui().DrawData()->CmdLists[0];
    ASSERT_GE(list.VtxBuffer.Size, 3);
    // 144 degrees clockwise from straight up ends at -54 degrees, on the bottom edge.
    const float angle = (90.0f - 144.0f) * 3.14159265f / 180.0f;
    // Stretches the direction until its longer component is 1, which puts it on the edge of a
    // square; the checks below then scale that to the image's half size. At -54 degrees t is about
    // 1.236, so the end lies near x 345.3 and y 1080, the bottom edge.
    const float t = 1.0f / std::max(std::abs(std::cos(angle)), std::abs(std::sin(angle)));
    // The test relies on the vertex order: the last vertex ends the sweep and the one at index 1
    // starts it. Building the fill in another order breaks these checks even if it looks the same.
    const ImVec2 end = list.VtxBuffer.back().pos;
    EXPECT_NEAR(end.x, 200.0f + std::cos(angle) * t * 200.0f, 0.01f);
    EXPECT_NEAR(end.y, 980.0f - std::sin(angle) * t * 100.0f, 0.01f);
    const ImVec2 start = list.VtxBuffer[1].pos;
    EXPECT_NEAR(start.x, 200.0f, 0.01f) << "starts straight up from the centre";
    EXPECT_NEAR(start.y, 880.0f, 0.01f);
}

TEST(DrawData, HorizontalFillGrowsFromItsOrigin) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    Image& image = UiFixture::MakeImage(canvas.GetGameObject(), "Battery", {0, 0}, {1000, 10});
    // No fill method is set here, so the test also relies on horizontal being the default.
    image.SetType(ImageType::Filled);
    image.SetFillAmount(0.4f);
    image.SetFillOrigin(1);
    ui.Ui().BuildDrawData();
    const Bounds b = VertexBounds(*ui.Ui().DrawData()->CmdLists[0]);
    // The filled 0.4 of 1000 is 400 wide, so from the right it begins at 600.
    EXPECT_FLOAT_EQ(b.min.x, 600.0f) << "filled from the right";
    EXPECT_FLOAT_EQ(b.max.x, 1000.0f);
}

TEST(DrawData, CanvasGroupAlphaMultipliesDownTheTree) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    RectTransform& panel = UiFixture::MakeRect(canvas.GetGameObject(), "Panel", {0, 0}, {100, 100});
    panel.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    RectTransform& inner = UiFixture::MakeRect(panel.GetGameObject(), "Inner", {0, 0}, {100, 100});
    inner.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& image = inner.GetGameObject().AddComponent<Image>();
    image.SetColor({1, 1, 1, 0.8f});
    ui.Ui().BuildDrawData();
    const ImDrawList& list = *ui.Ui().DrawData()->CmdLists[0];
    ASSERT_EQ(list.VtxBuffer.Size, 4);
    // Vertex colours hold 8 bits per channel, so the alpha can be off by a rounding step; hence
    // the tolerance of 1/255.
    const ImVec4 color = ImGui::ColorConvertU32ToFloat4(list.VtxBuffer[0].col);
    EXPECT_NEAR(color.w, 0.2f, 1.0f / 255.0f) << "0.8 x 0.5 x 0.5";

    panel.GetGameObject().GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    ui.Ui().BuildDrawData();
    // The canvas still has its list at index 0; the list is just empty.
    EXPECT_EQ(ui.Ui().DrawData()->CmdLists[0]->VtxBuffer.Size, 0) << "invisible: nothing drawn";
}

TEST(DrawData, SpritesUseTheirTextureAndAMissingOneIsReportedOnce) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    Image& sprite = UiFixture::MakeImage(canvas.GetGameObject(), "Sprite", {0, 0}, {64, 64});
    sprite.SetSprite("Ui/TestSprite");
    Image& missing = UiFixture::MakeImage(canvas.GetGameObject(), "Missing", {100, 0}, {64, 64});
    missing.SetSprite("Ui/NoSuchSprite");
    // Captures from here on, so the count covers the two builds below. The second build shows that
    // the missing sprite is not reported again each frame.
    engine::testing::ConsoleCapture console;
    ui.Ui().BuildDrawData();
    ui.Ui().BuildDrawData();
    EXPECT_EQ(console.Count(LogKind::Error), 1);
    EXPECT_TRUE(console.Contains("Ui/NoSuchSprite"));
    const ImDrawList& list = *ui.Ui().DrawData()->CmdLists[0];
    const ImTextureID texture = ui.Ui().Textures().Texture("Ui/TestSprite");
    ASSERT_NE(texture, nullptr);
    bool sawSprite = false;
    for (const ImDrawCmd& command : list.CmdBuffer) {
        // Six indices are two triangles, one quad. The count also makes sure that the other image
        // was not drawn with this texture in the same command.
        sawSprite = sawSprite || (command.TextureId == texture && command.ElemCount == 6);
    }
    EXPECT_TRUE(sawSprite) << "the sprite's quad is drawn with its texture";
    EXPECT_EQ(list.VtxBuffer.Size, 8) << "the missing sprite still draws its colour";
}

TEST(DrawData, MasksClipWhatLiesOutside) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    RectTransform& view =
        UiFixture::MakeRect(canvas.GetGameObject(), "View", {100, 100}, {200, 200});
    view.GetGameObject().AddComponent<RectMask>();
    // The view spans x 100 to 300 and the card starts 150 into it, so the card covers 250 to 450
    // and just its first 50 units show.
    UiFixture::MakeImage(view.GetGameObject(), "Card", {150, 0}, {200, 50});
    ui.Ui().BuildDrawData();
    const ImDrawList& list = *ui.Ui().DrawData()->CmdLists[0];
    // In Dear ImGui a clip rectangle holds left, top, right and bottom, so z is the right edge and
    // not a width.
    const ImVec4 clip = list.CmdBuffer.back().ClipRect;
    EXPECT_FLOAT_EQ(clip.x, 100.0f);
    EXPECT_FLOAT_EQ(clip.z, 300.0f);
    // Both points lie within the card's own rectangle; the mask's edge at 300 is what separates
    // them.
    EXPECT_FALSE(ui.Ui().Events().IsPointerOverUi({320, 120}))
        << "the clipped part catches nothing";
    EXPECT_TRUE(ui.Ui().Events().IsPointerOverUi({280, 120}));
}

}  // namespace
}  // namespace engine::ui
