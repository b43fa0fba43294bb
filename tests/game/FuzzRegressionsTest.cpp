// Every input a fuzz target once crashed on (tests/data/fuzz-regressions/<target>/) goes through
// the same reader again, in an engine with all of the game's types: it must come back, whatever
// it says about the bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/readers/FuzzReaders.h"
#include "fuzz/readers/ScratchFile.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TestEngine.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzRegressions, EveryKeptInputGoesThroughItsReaderAgain) {
    const std::filesystem::path root = std::filesystem::path(SORTIE_TEST_DATA) / "fuzz-regressions";
    engine::testing::TestEngine engine;
    int replayed = 0;
    for (const sortie::fuzz::NamedReader& reader : sortie::fuzz::kReaders) {
        const std::filesystem::path folder = root / reader.name;
        if (!std::filesystem::is_directory(folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            const std::vector<std::uint8_t> bytes = Bytes(entry.path());
            engine::testing::ConsoleCapture console;
            EXPECT_NO_THROW(reader.read(bytes.data(), bytes.size()));
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "the kept inputs are in " << root;
    std::error_code ignored;
    std::filesystem::remove_all(sortie::fuzz::ScratchFolder(), ignored);
}

}  // namespace
