/*
 * Finds the game's asset folder for the benchmarks, once per process. Candidates are gathered in
 * order of preference: the environment variable, the path fixed at build time, then folders above
 * the working directory and above the program. The first one that holds both expected subfolders
 * wins; if none does, the places tried are printed and the program ends, so callers never get an
 * empty path.
 */
#include "bench/support/AssetRoot.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

namespace {

bool IsAssetRoot(const std::filesystem::path& path) {
    // With an error_code a missing or unreadable path yields false instead of throwing, and the
    // search goes on.
    std::error_code error;
    return std::filesystem::is_directory(path / "Resources", error) &&
           std::filesystem::is_directory(path / "Scenes", error);
}

// Each folder from `start` up to the file system's root.
void AddUpwards(std::vector<std::filesystem::path>& into, std::filesystem::path start,
                const std::filesystem::path& relative) {
    // Tries `start` and at most seven parents; an empty start adds nothing. From /a/b with
    // "Assets": /a/b/Assets, /a/Assets, /Assets.
    for (int depth = 0; depth < 8 && !start.empty(); ++depth) {
        into.push_back(start / relative);
        // The root is its own parent, so without this it would be added again until the depth ran
        // out.
        if (start == start.parent_path()) {
            break;
        }
        start = start.parent_path();
    }
}

}  // namespace

std::filesystem::path AssetRoot() {
    static const std::filesystem::path root = [] {
        std::vector<std::filesystem::path> tried;
        if (const char* forced = std::getenv("SORTIE_BENCH_ASSETS")) {
            // Tested like the rest: a wrong value falls through to the later candidates.
            tried.emplace_back(forced);
        }
        // Under a compiler cache with a base folder, the build's path may come out relative
        // to the build folder; the plain "Assets" is found from the repository's root.
        const std::filesystem::path built(SORTIE_REAL_ASSETS);
        if (built.is_absolute()) {
            tried.push_back(built);
        }
        std::error_code error;
        const std::filesystem::path here = std::filesystem::current_path(error);
        const std::filesystem::path program =
            std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
        for (const std::filesystem::path& relative : {built, std::filesystem::path("Assets")}) {
            if (relative.is_absolute()) {
                continue;
            }
            AddUpwards(tried, here, relative);
            AddUpwards(tried, program, relative);
        }
        for (const std::filesystem::path& candidate : tried) {
            if (IsAssetRoot(candidate)) {
                return std::filesystem::weakly_canonical(candidate, error);
            }
        }
        std::fprintf(stderr, "no Assets folder (with Resources/ and Scenes/) found; looked in:\n");
        for (const std::filesystem::path& candidate : tried) {
            std::fprintf(stderr, "  %s\n", candidate.string().c_str());
        }
        std::fprintf(stderr, "set SORTIE_BENCH_ASSETS to the game's Assets folder\n");
        std::exit(2);
    }();
    return root;
}

}  // namespace bench
