/*
 * Runs the program as a child process and turns what it leaves behind into values a test can
 * check. Start merges the environment, sends standard output and error to files in the given
 * folder, waits for the exit and reads both files back into an Outcome. A screenshot is a separate
 * file that Image::Load decodes after Start has returned. Start blocks without a time limit, so
 * the arguments must make the program end by itself.
 */
#pragma once
// Starting the real `sortie` program from a scenario test, with a changed environment, and
// reading the pictures it writes.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

extern char** environ;

namespace engine::testing {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& file) {
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Starts the program with the test's environment changed by `env` (an empty value unsets).
inline Outcome Start(std::vector<std::string> args, const std::map<std::string, std::string>& env,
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
    // These pointers lead into envStrings, so that vector must be complete first: a later
    // push_back could move the strings and leave the pointers dangling.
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
    // The names are fixed and the files are truncated, so a second run in the same folder replaces
    // the first one's; earlier Outcomes keep their own copies.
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
        // A death by signal becomes 128 plus its number, so SIGABRT (6) gives 134. If the spawn
        // fails, status stays -1.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
}

// GL drivers keep allocations until the process ends; our own leaks show in the unit tests.
inline const std::map<std::string, std::string> kOffscreen = {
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
        // The final 4 asks for RGBA whatever the file holds. On failure rgba stays empty, so tests
        // check the size before calling At.
        unsigned char* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 4);
        if (data != nullptr) {
            image.rgba.assign(data,
                              data + static_cast<std::size_t>(image.width) * image.height * 4);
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
        // Counting stops at 1000 colours, and alpha is ignored.
        for (std::size_t i = 0; i + 3 < rgba.size() && seen.size() < 1000; i += 4) {
            seen[rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16]++;
        }
        return seen.size();
    }
};

}  // namespace engine::testing
