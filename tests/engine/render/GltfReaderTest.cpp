// glTF files shaped to hurt the reader: a node tree nested past any model, and nodes that name
// themselves or an ancestor as a child. The model is still read, with one problem line.

#include "engine/render/GltfReader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

// A text glTF whose nodes each hold the next: node i's children are `childOf(i)`.
template <class ChildOf>
std::string NodeChain(int count, ChildOf childOf) {
    std::string nodes;
    for (int i = 0; i < count; ++i) {
        const std::string children = childOf(i);
        nodes += fmt::format(R"({}{{"name":"N{}"{}}})", i > 0 ? "," : "", i,
                             children.empty() ? "" : fmt::format(R"(,"children":[{}])", children));
    }
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[)" + nodes +
           "]}";
}

GltfReader::Result ReadText(const testing::TempDir& dir, const std::string& text) {
    const std::filesystem::path file = dir.Path() / "Chain.gltf";
    std::ofstream(file) << text;
    return GltfReader::Read(file, dir.Path(), "Test/Chain", "Test");
}

TEST(GltfReader, ANodeTreeNestedPastAnyModelIsCutWithOneProblemLine) {
    testing::TempDir dir;
    const int count = 100000;  // enough to run the stack out one level a call
    const GltfReader::Result result =
        ReadText(dir, NodeChain(count, [&](int i) {
                     return i + 1 < count ? std::to_string(i + 1) : std::string();
                 }));
    ASSERT_NE(result.model, nullptr) << result.error;
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_NE(result.problems[0].find("deeper"), std::string::npos) << result.problems[0];
    EXPECT_EQ(result.model->nodes.size(), 257u) << "the levels up to the limit are kept";
}

TEST(GltfReader, NodesThatHoldThemselvesOrAnAncestorAreReadOnce) {
    testing::TempDir dir;
    const GltfReader::Result result = ReadText(
        dir,
        NodeChain(3, [](int i) { return i == 2 ? std::string("0,2") : std::to_string(i + 1); }));
    ASSERT_NE(result.model, nullptr) << result.error;
    EXPECT_EQ(result.model->nodes.size(), 3u);
    EXPECT_TRUE(result.problems.empty());
}

}  // namespace
}  // namespace engine
