// Records to JSON and back through reflection, and the shallow IsValidJson test.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "framework/core/JsonExtensions.h"

namespace norix {
namespace {

// One Reflect member serves both directions: ToJson reads the fields through the visitor and
// FromJson fills them through it, so a field missing from Reflect would be neither saved nor
// loaded. The initialisers are the values a record keeps when a key is absent.
struct Progress {
    int Level = 0;
    std::string Name;
    float Speed = 0.0f;
    bool Tutorial = false;

    template <class V>
    void Reflect(V& v) {
        // The call order is the key order of the written text. The first test compares the whole
        // string, so moving a call breaks it even though reading would still work.
        v("Level", Level);
        v("Name", Name);
        v("Speed", Speed);
        v("Tutorial", Tutorial);
    }
};

TEST(JsonExtensions, WritesPublicFieldsByNameAndReadsThemBack) {
    // 1.5 has an exact binary form, so it prints as "1.5" and survives the round trip bit for bit,
    // which lets the test use plain equality on a float.
    const Progress saved{3, "Ace", 1.5f, true};
    const std::string json = JsonExtensions::ToJson(saved);
    EXPECT_EQ(json, R"({"Level":3,"Name":"Ace","Speed":1.5,"Tutorial":true})");

    const auto loaded = JsonExtensions::FromJson<Progress>(json);
    EXPECT_EQ(loaded.Level, 3);
    EXPECT_EQ(loaded.Name, "Ace");
    EXPECT_EQ(loaded.Speed, 1.5f);
    EXPECT_TRUE(loaded.Tutorial);
}

TEST(JsonExtensions, AbsentFieldsKeepTheirZeroValues) {
    // "Extra" matches no call in Reflect; it must be ignored without stopping "Name" from being
    // read.
    const auto loaded = JsonExtensions::FromJson<Progress>(R"({"Name":"Rook","Extra":5})");
    EXPECT_EQ(loaded.Name, "Rook");
    EXPECT_EQ(loaded.Level, 0);
    EXPECT_EQ(loaded.Speed, 0.0f);
    EXPECT_FALSE(loaded.Tutorial);
}

TEST(JsonExtensions, UnreadableTextGivesTheZeroRecordAndTryFromJsonSaysSo) {
    // Four ways to fail: a cut-off object, well-formed JSON whose root is an array, plain text,
    // and nothing at all.
    for (const std::string_view text : {"{\"Level\":", "[1,2]", "not json", ""}) {
        const auto loaded = JsonExtensions::FromJson<Progress>(text);
        EXPECT_EQ(loaded.Level, 0) << "text '" << text << "'";
        EXPECT_TRUE(loaded.Name.empty()) << "text '" << text << "'";

        Progress out;
        EXPECT_FALSE(JsonExtensions::TryFromJson(text, out)) << "text '" << text << "'";
    }
    Progress out;
    // A partial object still counts as readable: three of the four keys are missing, yet the
    // result is true.
    EXPECT_TRUE(JsonExtensions::TryFromJson(R"({"Level":2})", out));
    EXPECT_EQ(out.Level, 2);
}

TEST(JsonExtensions, IsValidJsonIsAShallowBraceTest) {
    struct Case {
        std::string_view text;
        bool valid;
    };
    // "{}" fails while "{ }" passes, so the text must be longer than two characters. " {} " fails
    // because the braces must be the very first and last characters; nothing is trimmed.
    const Case cases[] = {
        {"{}", false},
        {"{ }", true},
        {"[1]", false},
        {"", false},
        {"{", false},
        {"}", false},
        {" {} ", false},
        {"{\"a\":1}", true},
        {"{not json at all}", true},  // no parse: only the braces and the length count
        {"{x", false},
        {"x}", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonExtensions::IsValidJson(c.text), c.valid) << "text '" << c.text << "'";
    }
}

}  // namespace
}  // namespace norix
