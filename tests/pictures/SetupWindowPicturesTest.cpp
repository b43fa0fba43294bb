// The drone set-up window in a window: its 3D preview of the strike drone with the chosen
// warhead (drawn by an offscreen camera into the window's preview panel), the switch of the
// warhead, the texture freed with the window, and the texts in English and in Russian.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <epoxy/gl.h>

#include <string>

#include "engine/ui/CameraImage.h"
#include "tests/e2e/support/MissionPilot.h"
#include "tests/pictures/support/PictureGame.h"

namespace game::pictures {
namespace {

constexpr std::string_view kWindow = "UICanvas/DroneSetupWindow/";
const Rgb kPreviewBackground{33, 41, 56};  // the preview camera's clear colour

std::string Window(std::string_view rest) {
    return std::string(kWindow) + std::string(rest);
}

struct SetupShots {
    Picture first;     // as opened, with the stored warhead PG-7VS
    Picture switched;  // one frame after the warhead carousel's Next: OG-7
    PixelBox preview;
    PixelBox rows;
    PixelBox warheadRow;
    PixelBox rateGraph;
    bool textureLiveWhileOpen = false;
    bool textureLiveAfterClose = true;
};

SetupShots Shoot(std::string_view language) {
    SetupShots shots;
    PictureGame pictures(language);
    e2e::PlayedGame& game = pictures.Game();
    EXPECT_TRUE(game.Boot());
    EXPECT_TRUE(game.EnterMission("DevPolygon", "Easy"));
    e2e::MissionPilot pilot(game);
    EXPECT_TRUE(game.ClickAndStep(pilot.Hud("FullInterface/Interface/Buttons/SetUp")));
    game.Frames(2);
    const std::string suffix = fmt::format("-{}", language);
    shots.first = pictures.Photograph("setup-window" + suffix);
    shots.preview = pictures.Box(Window("Panel/Preview"));
    shots.rows = pictures.Box(Window("Panel/Rows"));
    shots.warheadRow = pictures.Box(Window("Panel/Rows/Ammunition"));
    shots.rateGraph = pictures.Box(Window("Panel/RateGraph"));
    EXPECT_TRUE(game.ClickAndStep(Window("Panel/Rows/Ammunition/Next")));
    shots.switched = pictures.Photograph("setup-window-og7" + suffix);

    const auto* image = game.Ui().Find<engine::ui::CameraImage>(Window("Panel/Preview"));
    const GLuint texture = image != nullptr && image->GetTexture() != nullptr
                               ? static_cast<GLuint>(image->GetTexture()->NativeTexture())
                               : 0;
    shots.textureLiveWhileOpen = texture != 0 && glIsTexture(texture) == GL_TRUE;
    EXPECT_TRUE(game.ClickAndStep(Window("Panel/Cancel")));
    game.Frames(2);
    EXPECT_FALSE(game.Shown(kWindow)) << "Cancel closes the window";
    shots.textureLiveAfterClose = texture != 0 && glIsTexture(texture) == GL_TRUE;
    return shots;
}

bool Orange(const Rgb& c) {
    return c.r > c.g + 50 && c.g > c.b + 10;
}
bool PreviewBackground(const Rgb& c) {
    return Near(c, kPreviewBackground, 3);
}

TEST(SetupWindowPictures, ThePreviewShowsTheLitDroneAndTheChosenWarheadInBothLanguages) {
    const SetupShots english = Shoot("English");
    const SetupShots russian = Shoot("Russian");
    for (const SetupShots* shots : {&english, &russian}) {
        SCOPED_TRACE(shots == &english ? "English" : "Russian");
        ASSERT_FALSE(shots->first.Empty());
        ASSERT_FALSE(shots->switched.Empty());
        const PixelBox& preview = shots->preview;
        // A strip the width of the rows above them (160 reference units high at 2/3, the window
        // shrunk a little on a 16:9 screen to leave the banner's strip free).
        ASSERT_GT(preview.Width(), 450);
        ASSERT_GT(preview.Height(), 90);
        EXPECT_LE(preview.y1, shots->rows.y0) << "the preview and the rows do not overlap";

        const Picture& shot = shots->first;
        // The camera's clear colour in the corners, the model in the middle: shaded faces of
        // the lit model give many colours, the orange body among them.
        EXPECT_TRUE(PreviewBackground(shot.At(preview.x0 + 4, preview.y0 + 4)));
        EXPECT_TRUE(PreviewBackground(shot.At(preview.x1 - 5, preview.y0 + 4)));
        const PixelBox middle{preview.x0 + preview.Width() / 5, preview.y0 + preview.Height() / 4,
                              preview.x1 - preview.Width() / 5, preview.y1 - preview.Height() / 4};
        EXPECT_GT(shot.DistinctColours(middle), 40u);
        EXPECT_GT(shot.Count(middle, Orange), 300) << "the drone's body";
        EXPECT_LT(shot.Count(preview, PreviewBackground), preview.Area() * 9 / 10)
            << "the model and its floor fill a tenth of the strip and more";

        // The switch shows the other warhead on the next frame: the picture changes inside
        // the preview and, outside it, only on the warhead's row.
        const int changedInPreview = shot.Differences(shots->switched, preview);
        EXPECT_GT(changedInPreview, 300);
        const PixelBox below{shots->rows.x0, shots->warheadRow.y1 + 2, shots->rows.x1,
                             shots->rows.y1};
        EXPECT_EQ(shot.Differences(shots->switched, below), 0);

        EXPECT_TRUE(shots->textureLiveWhileOpen) << "the preview draws from a live texture";
        EXPECT_FALSE(shots->textureLiveAfterClose) << "closing the window freed the texture";
    }
    // The same model in both languages (the rates graph beside it has translated labels); the
    // captions differ.
    ASSERT_EQ(english.preview.x0, russian.preview.x0);
    const PixelBox model{english.preview.x0, english.preview.y0, english.rateGraph.x0,
                         english.preview.y1};
    EXPECT_LT(english.first.Differences(russian.first, model), 50);
    const PixelBox captions{english.rows.x0, english.rows.y0,
                            english.rows.x0 + english.rows.Width() / 4, english.rows.y1};
    EXPECT_GT(english.first.Differences(russian.first, captions), 2000)
        << "the row captions are translated";
}

}  // namespace
}  // namespace game::pictures
