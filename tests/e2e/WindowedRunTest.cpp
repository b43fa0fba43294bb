// The game in a window without a screen (SDL's offscreen driver: EGL on Mesa's llvmpipe) and
// without any display at all: pictures of a scene, frame-time statistics, clean failures.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts the program with the test's environment changed by `env` (an empty value unsets).
Outcome Start(std::vector<std::string> args, const std::map<std::string, std::string>& env,
          const fs::path& folder) {
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        vars[entry.substr(0, eq)] = eq == std::string::npos ? "" : entry.substr(eq + 1);
    }
    for (const auto& [key, value] : env) {
        if (value.empty()) {
            vars.erase(key);
        } else {
            vars[key] = value;
        }
    }
    std::vector<std::string> envStrings;
    for (const auto& [key, value] : vars) {
        envStrings.push_back(key + "=" + value);
    }
    std::vector<char*> envp;
    for (auto& s : envStrings) {
        envp.push_back(s.data());
    }
    envp.push_back(nullptr);
    args.insert(args.begin(), SORTIE_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const fs::path out = folder / "stdout.txt";
    const fs::path err = folder / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    Outcome run;
    if (posix_spawn(&pid, SORTIE_BINARY, &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
}

// GL drivers keep allocations until the process ends; our own leaks show in the unit tests.
const std::map<std::string, std::string> kOffscreen = {
    {"SDL_VIDEODRIVER", "offscreen"},
    {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"},
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    static Image Load(const fs::path& file) {
        Image image;
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 4);
        if (data != nullptr) {
            image.rgba.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 4);
            stbi_image_free(data);
        }
        return image;
    }
    // Row 0 at the top, as in the file.
    const unsigned char* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    std::size_t DistinctColours() const {
        std::map<std::uint32_t, int> seen;
        for (std::size_t i = 0; i + 3 < rgba.size() && seen.size() < 1000; i += 4) {
            seen[rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16]++;
        }
        return seen.size();
    }
};

// Where the label lies on a 1280 x 720 screen, from the scene's own layout in a headless engine.
bool LabelRect(const std::string& name, engine::Rect& out) {
    engine::testing::TempDir data;
    engine::EngineOptions options;
    options.headless = true;
    options.dataDir = data.Path();
    options.assetsDir = SORTIE_REAL_ASSETS;
    options.scene = "UiShowcase";
    options.width = 1280;
    options.height = 720;
    options.echoLog = false;
    engine::Engine engine(options);
    if (!engine.Scenes().LoadScene("UiShowcase")) {
        return false;
    }
    engine.Step();
    engine.Step();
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
    std::ofstream(assets / "Scenes" / "UiShowcase.json") << scene.dump(2);
    fs::create_directory_symlink(real / "Resources", assets / "Resources");
}

TEST(WindowedRun, PhotographsTheShowcaseWithItsRichTextLabel) {
    engine::testing::TempDir dir;
    const fs::path shot = dir.Path() / "out.png";
    const Outcome run = Start({"--scene", "UiShowcase", "--frames", "60", "--screenshot", shot.string(),
                           "--stats", "--data-dir", (dir.Path() / "data").string()},
                          kOffscreen, dir.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Frame time over 60 frames: median "), std::string::npos) << run.out;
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
    const Outcome without = Start({"--scene", "UiShowcase", "--frames", "60", "--screenshot",
                               bare.string(), "--assets", assets.string(), "--data-dir",
                               (dir.Path() / "data").string()},
                              kOffscreen, dir.Path());
    ASSERT_EQ(without.status, 0) << without.err;
    const Image other = Image::Load(bare);
    ASSERT_EQ(other.width, image.width);
    int textPixels = 0;
    const int left = std::max(0, static_cast<int>(label.x));
    const int right = std::min(image.width, static_cast<int>(label.x + label.width));
    const int top = std::max(0, image.height - static_cast<int>(label.y + label.height));
    const int bottom = std::min(image.height, image.height - static_cast<int>(label.y));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const unsigned char* a = image.At(x, y);
            const unsigned char* b = other.At(x, y);
            textPixels += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 48;
        }
    }
    EXPECT_GT(textPixels, 100) << "the label's rectangle (" << left << ", " << top << ") - ("
                               << right << ", " << bottom << ") shows its text";
}

TEST(WindowedRun, TakesTheWindowSizeFromTheCommandLine) {
    engine::testing::TempDir dir;
    const fs::path shot = dir.Path() / "small.png";
    const Outcome run = Start({"--scene", "UiShowcase", "--frames", "3", "--width", "320", "--height",
                           "200", "--screenshot", shot.string(), "--data-dir",
                           (dir.Path() / "data").string()},
                          kOffscreen, dir.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    const Image image = Image::Load(shot);
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 200);
}

TEST(HeadlessRun, NeedsNoDisplayAndOpensNoWindow) {
    engine::testing::TempDir dir;
    const std::map<std::string, std::string> noDisplay = {
        {"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    const Outcome headless = Start({"--headless", "--scene", "UiShowcase", "--frames", "30", "--stats",
                                "--data-dir", (dir.Path() / "data").string()},
                               noDisplay, dir.Path());
    EXPECT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(headless.err.find("Window "), std::string::npos) << "no window line: " << headless.err;
    EXPECT_NE(headless.out.find("Frame time over 30 frames"), std::string::npos) << headless.out;

    // A windowed run that cannot reach a display says so and fails; it does not crash.
    const Outcome windowed = Start({"--scene", "UiShowcase", "--frames", "3", "--data-dir",
                                (dir.Path() / "data").string()},
                               {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""},
                                {"ASAN_OPTIONS", "detect_leaks=0"}},
                               dir.Path());
    EXPECT_EQ(windowed.status, 1) << windowed.err;
    EXPECT_NE(windowed.err.find("cannot start the video system"), std::string::npos)
        << windowed.err;
}

}  // namespace
