// The game in a window without a screen (SDL's offscreen driver: EGL on Mesa's llvmpipe) and
// without any display at all: pictures of a scene, frame-time statistics, clean failures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::Image;
using engine::testing::kOffscreen;
using engine::testing::Outcome;
using engine::testing::ReadFile;
using engine::testing::Start;

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// Where the label lies on a 1280 x 720 screen, from the scene's own layout in a headless engine.
bool LabelRect(const std::string& name, engine::Rect& out) {
    // Declared before the engine, so it is destroyed after it and the data folder outlives the
    // engine that uses it.
    engine::testing::TempDir data;
    engine::EngineOptions options;
    options.headless = true;
    options.dataDir = data.Path();
    options.assetsDir = SORTIE_REAL_ASSETS;
    options.scene = "UiShowcase";
    // The size has to match the picture's, because the caller uses the returned rectangle as pixel
    // bounds in the screenshot without scaling it.
    options.width = 1280;
    options.height = 720;
    options.echoLog = false;
    engine::Engine engine(options);
    if (!engine.Scenes().LoadScene("UiShowcase")) {
        return false;
    }
    engine.Step();
    engine.Step();
    // The first object of that name decides the result: if it has no RectTransform the answer is
    // false, and later objects of the same name are not tried.
    for (const auto& object : engine.GetWorld().Objects()) {
        if (object->GetName() == name) {
            auto* rect = object->GetComponent<engine::ui::RectTransform>();
            return rect != nullptr && rect->GetScreenRect(out);
        }
    }
    return false;
}

// A copy of the assets whose showcase scene has the named object switched off.
void WriteAssetsWithout(const std::string& name, const fs::path& assets) {
    const fs::path real = SORTIE_REAL_ASSETS;
    nlohmann::json scene = nlohmann::json::parse(ReadFile(real / "Scenes" / "UiShowcase.json"));
    // A std::function rather than a plain lambda because it calls itself for the children. It
    // works on references, so the changes land in `scene` itself, at whatever depth the name
    // occurs.
    std::function<void(nlohmann::json&)> hide = [&](nlohmann::json& objects) {
        for (auto& object : objects) {
            if (object.value("name", "") == name) {
                object["active"] = false;
            }
            if (object.contains("children")) {
                hide(object["children"]);
            }
        }
    };
    hide(scene["objects"]);
    fs::create_directories(assets / "Scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a game process is started on it.
    std::ofstream(assets / "Scenes" / "UiShowcase.json") << scene.dump(2);
    // Resources are linked rather than copied, so the scene file is the only thing that differs
    // from the real assets. The call throws if the link already exists, so `assets` must be a
    // fresh folder.
    fs::create_directory_symlink(real / "Resources", assets / "Resources");
}

TEST(WindowedRun, PhotographsTheShowcaseWithItsRichTextLabel) {
    engine::testing::TempDir dir;
    const fs::path shot = dir.Path() / "out.png";
    const Outcome run =
        Start({"--scene", "UiShowcase", "--frames", "60", "--screenshot", shot.string(), "--stats",
               "--data-dir", (dir.Path() / "data").string()},
              kOffscreen, dir.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Frame time over 60 frames: median "), std::string::npos) << run.out;
    // Standard output is already known to hold the line, so a total of one over both streams also
    // shows that the error stream does not repeat it.
    EXPECT_EQ(Occurrences(run.out + run.err, "Frame time over"), 1)
        << "the stats line once, on stdout:\n"
        << run.out << run.err;
    const Image image = Image::Load(shot);
    ASSERT_EQ(image.width, 1280) << "the default window size";
    ASSERT_EQ(image.height, 720);
    EXPECT_GT(image.DistinctColours(), 16u) << "a scene, not a single colour";

    // The same scene with the label switched off: what differs inside its rectangle is the text.
    engine::Rect label;
    ASSERT_TRUE(LabelRect("RichText", label)) << "UiShowcase has a laid-out RichText label";
    const fs::path assets = dir.Path() / "assets";
    WriteAssetsWithout("RichText", assets);
    const fs::path bare = dir.Path() / "bare.png";
    // Same scene, frame count and default size as the first run, so the two pictures can be
    // compared pixel by pixel.
    const Outcome without =
        Start({"--scene", "UiShowcase", "--frames", "60", "--screenshot", bare.string(), "--assets",
               assets.string(), "--data-dir", (dir.Path() / "data").string()},
              kOffscreen, dir.Path());
    ASSERT_EQ(without.status, 0) << without.err;
    const Image other = Image::Load(bare);
    ASSERT_EQ(other.width, image.width);
    int textPixels = 0;
    const int left = std::max(0, static_cast<int>(label.x));
    const int right = std::min(image.width, static_cast<int>(label.x + label.width));
    // The label's y counts up from the bottom of the screen while picture rows count down from the
    // top, so its upper edge gives the smaller row. A label at y 600 with height 80 on 720 rows
    // covers rows 40 up to, but not including, 120. The clamps keep the loops inside the picture
    // when the label reaches past an edge.
    const int top = std::max(0, image.height - static_cast<int>(label.y + label.height));
    const int bottom = std::min(image.height, image.height - static_cast<int>(label.y));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const unsigned char* a = image.At(x, y);
            const unsigned char* b = other.At(x, y);
            // Adds one when the red, green and blue differences together exceed 48: 20 in each
            // channel makes 60 and counts, 16 in each makes exactly 48 and does not. Slight
            // differences in shading are thus left out.
            textPixels +=
                std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 48;
        }
    }
    // A rectangle wholly off the screen leaves the loops with nothing to visit, so the count stays
    // 0 and this fails as well.
    EXPECT_GT(textPixels, 100) << "the label's rectangle (" << left << ", " << top << ") - ("
                               << right << ", " << bottom << ") shows its text";
}

TEST(WindowedRun, TakesTheWindowSizeFromTheCommandLine) {
    engine::testing::TempDir dir;
    const fs::path shot = dir.Path() / "small.png";
    const Outcome run =
        Start({"--scene", "UiShowcase", "--frames", "3", "--width", "320", "--height", "200",
               "--screenshot", shot.string(), "--data-dir", (dir.Path() / "data").string()},
              kOffscreen, dir.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    const Image image = Image::Load(shot);
    // Both numbers differ from the default 1280 x 720, so a run that ignored the options would
    // fail here.
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 200);
}

TEST(HeadlessRun, NeedsNoDisplayAndOpensNoWindow) {
    engine::testing::TempDir dir;
    const std::map<std::string, std::string> noDisplay = {
        {"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    const Outcome headless = Start({"--headless", "--scene", "UiShowcase", "--frames", "30",
                                    "--stats", "--data-dir", (dir.Path() / "data").string()},
                                   noDisplay, dir.Path());
    EXPECT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(headless.err.find("Window "), std::string::npos)
        << "no window line: " << headless.err;
    EXPECT_NE(headless.out.find("Frame time over 30 frames"), std::string::npos) << headless.out;
    EXPECT_EQ(Occurrences(headless.out + headless.err, "Frame time over"), 1)
        << "the stats line once, on stdout:\n"
        << headless.out << headless.err;
    // "AL lib" is how OpenAL Soft begins its own messages, so its absence shows that the library
    // reported no trouble opening a device.
    EXPECT_EQ(headless.err.find("AL lib"), std::string::npos)
        << "no sound device was tried: " << headless.err;

    // A windowed run that cannot reach a display says so and fails; it does not crash.
    const Outcome windowed = Start(
        {"--scene", "UiShowcase", "--frames", "3", "--data-dir", (dir.Path() / "data").string()},
        {{"SDL_VIDEODRIVER", "x11"},
         {"DISPLAY", ""},
         {"WAYLAND_DISPLAY", ""},
         {"ASAN_OPTIONS", "detect_leaks=0"}},
        dir.Path());
    // Exactly 1 is asked for, not just any failure, and the message below ties that status to the
    // video start-up rather than to some other error.
    EXPECT_EQ(windowed.status, 1) << windowed.err;
    EXPECT_NE(windowed.err.find("cannot start the video system"), std::string::npos)
        << windowed.err;
}

}  // namespace
