#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "tests/support/ConsoleCapture.h"

namespace jsontest {

// The jump from 2 to 7 keeps value and position apart: reading 7 as an index into the names would
// not give Neutral.
enum class Faction { None = 0, Blue = 1, Red = 2, Neutral = 7 };
ENGINE_ENUM_NAMES(Faction, None, Blue, Red, Neutral)

enum class Throttle : std::uint8_t { Idle = 1, Boost = 200 };  // no name table

struct Waypoint {
    glm::vec3 Position{0.0f};
    float Wait = 0.0f;

    // The visitor type decides what happens to a field, so adding a field here covers writing,
    // reading and cloning at once.
    template <class V>
    void Reflect(V& v) {
        v("Position", Position);
        v("Wait", Wait);
    }
    bool operator==(const Waypoint&) const = default;
};

// Holds one field for each kind of value the conversion supports here, from numbers and enums to
// nested records and raw JSON. The defaults matter, since several tests compare against a fresh
// record.
struct MissionRecord {
    int MissionCount = 0;
    std::string Title;
    Faction Side = Faction::None;
    Throttle Engine = Throttle::Idle;
    glm::vec3 Spawn{0.0f};
    // The glm constructor takes w first, so this is the identity rotation.
    glm::quat Facing{1.0f, 0.0f, 0.0f, 0.0f};
    glm::ivec2 Cell{0, 0};
    std::vector<int> Done;
    std::vector<Waypoint> Route;
    std::optional<float> TimeLimit;
    std::optional<Waypoint> Rally;
    std::map<std::string, int> Scores;
    std::array<bool, 3> Medals{};
    Waypoint Home;
    nlohmann::json Extra;

    void Reset() { *this = MissionRecord{}; }

    template <class V>
    void Reflect(V& v) {
        v("MissionCount", MissionCount);
        v("Title", Title);
        v("Side", Side);
        v("Engine", Engine);
        v("Spawn", Spawn);
        v("Facing", Facing);
        v("Cell", Cell);
        v("Done", Done);
        v("Route", Route);
        v("TimeLimit", TimeLimit);
        v("Rally", Rally);
        v("Scores", Scores);
        v("Medals", Medals);
        v("Home", Home);
        v("Extra", Extra);
        // A visitor used on this record needs a Method member besides the call for fields.
        v.Method("Reset", &MissionRecord::Reset);
    }
    // Compares all members, including one that was left out of Reflect, so the round trips below
    // fail when a filled field is not listed there.
    bool operator==(const MissionRecord&) const = default;
};

// Adds a field but no comparison of its own, so the tests compare Rank and the base part
// separately.
struct VeteranRecord : MissionRecord {
    int Rank = 0;

    template <class V>
    void Reflect(V& v) {
        // The base lists its fields first, which places them ahead of Rank.
        MissionRecord::Reflect(v);
        v("Rank", Rank);
    }
};

// Gives each field of MissionRecord a value other than its default, so a field lost on the way
// shows up as a difference. A new field should be filled here too.
MissionRecord FilledRecord() {
    MissionRecord r;
    r.MissionCount = 12;
    // The quotes force the writer to escape the text and the reader to undo it.
    r.Title = "Night \"Raid\"";
    r.Side = Faction::Red;
    r.Engine = Throttle::Boost;
    r.Spawn = {1.5f, -2.25f, 300.0f};
    r.Facing = glm::quat(0.5f, 0.5f, -0.5f, 0.5f);
    r.Cell = {-3, 8};
    r.Done = {1, 4, 9};
    r.Route = {{{1.0f, 2.0f, 3.0f}, 0.5f}, {{-1.0f, 0.0f, 7.0f}, 2.0f}};
    r.TimeLimit = 90.0f;
    r.Rally = Waypoint{{4.0f, 5.0f, 6.0f}, 1.0f};
    r.Scores = {{"alpha", 3}, {"bravo", -1}};
    r.Medals = {true, false, true};
    r.Home = {{0.1f, 0.2f, 0.3f}, 0.0f};
    r.Extra = nlohmann::json::parse(R"({"note":[1,{"deep":null}],"flag":true})");
    return r;
}

TEST(Json, RecordSurvivesTextRoundTrip) {
    const MissionRecord original = FilledRecord();
    const std::string text = engine::ToJsonText(original);
    MissionRecord copy;
    std::string error;
    ASSERT_TRUE(engine::FromJsonText(text, copy, &error)) << error;
    EXPECT_EQ(copy, original) << "text was " << text;
}

TEST(Json, RecordSurvivesJsonValueRoundTrip) {
    const MissionRecord original = FilledRecord();
    MissionRecord copy;
    // This path goes through a JSON value with no text in between, so a failure here points at the
    // conversion and not at printing or parsing.
    engine::JsonReadContext ctx;
    engine::FromJson(engine::ToJson(original), copy, ctx);
    EXPECT_EQ(copy, original);
}

TEST(Json, DerivedRecordCarriesBaseFields) {
    VeteranRecord veteran;
    // Assigning through the base reference fills the inherited part only; Rank is set on its own
    // below.
    static_cast<MissionRecord&>(veteran) = FilledRecord();
    veteran.Rank = 4;
    VeteranRecord copy;
    ASSERT_TRUE(engine::FromJsonText(engine::ToJsonText(veteran), copy));
    EXPECT_EQ(copy.Rank, 4);
    EXPECT_EQ(static_cast<const MissionRecord&>(copy), static_cast<const MissionRecord&>(veteran));
}

// Its defaults are the test data: the expected text below spells them out one by one.
struct SmallRecord {
    int Count = 3;
    std::string Name = "ab";
    bool On = true;
    float Speed = 0.1f;
    Faction Side = Faction::Red;
    glm::vec2 At{1.5f, -2.0f};
    std::optional<int> Limit;
    std::vector<int> Ids{1, 2};

    template <class V>
    void Reflect(V& v) {
        v("Count", Count);
        v("Name", Name);
        v("On", On);
        v("Speed", Speed);
        v("Side", Side);
        v("At", At);
        v("Limit", Limit);
        v("Ids", Ids);
    }
};

TEST(Json, CompactTextKeepsDeclarationOrder) {
    // Several formats are fixed here. The float 0.1f prints as 0.1 and not with the extra digits
    // of its double value, -2.0 keeps its decimal part, an enum is written as its number even when
    // it has names, and an empty optional becomes null.
    EXPECT_EQ(engine::ToJsonText(SmallRecord{}),
              R"({"Count":3,"Name":"ab","On":true,"Speed":0.1,"Side":2,)"
              R"("At":{"x":1.5,"y":-2.0},"Limit":null,"Ids":[1,2]})");
}

TEST(Json, AbsentKeysKeepCurrentValues) {
    MissionRecord record = FilledRecord();
    // The text mentions one field of the nested Home, so only Wait changes, and its position stays
    // at 0.1, 0.2, 0.3.
    ASSERT_TRUE(engine::FromJsonText(R"({"Title":"Dawn","Home":{"Wait":4}})", record));
    MissionRecord expected = FilledRecord();
    expected.Title = "Dawn";
    expected.Home.Wait = 4.0f;  // the nested record keeps its position
    EXPECT_EQ(record, expected);
}

TEST(Json, UnknownKeysAreIgnored) {
    MissionRecord record;
    // Unknown keys stand at the top level, inside a nested record and with an object of their own,
    // and the known keys between them must still be read.
    ASSERT_TRUE(engine::FromJsonText(
        R"({"Bogus":1,"MissionCount":4,"Home":{"Speed":3,"Wait":2},"Old":{"a":[1]}})", record));
    MissionRecord expected;
    expected.MissionCount = 4;
    expected.Home.Wait = 2.0f;
    EXPECT_EQ(record, expected);
}

TEST(Json, WrongTypedValuesLeaveFieldsUnchanged) {
    // clang-format off
    const char* const cases[] = {
        R"({"MissionCount":"three"})", R"({"MissionCount":true})", R"({"MissionCount":null})",
        R"({"MissionCount":[4]})",     R"({"Title":5})",           R"({"Title":null})",
        R"({"Side":"Purple"})",        R"({"Side":{"v":1}})",      R"({"Engine":"Boost"})",
        R"({"Spawn":"up"})",           R"({"Spawn":7})",           R"({"Facing":true})",
        R"({"Done":{"a":1}})",         R"({"Done":3})",            R"({"Route":"none"})",
        R"({"TimeLimit":"soon"})",     R"({"Rally":[]})",          R"({"Scores":[1,2]})",
        R"({"Medals":true})",          R"({"Home":7})",            R"({"Home":null})",
        R"({"Spawn":{"x":"far"}})",    R"({"Medals":[1,0,1]})",
    };
    // clang-format on
    for (const char* text : cases) {
        // Starts again from the filled record, so one case cannot hide or cause a change in the
        // next.
        MissionRecord record = FilledRecord();
        // A value of the wrong type is no reason to fail the read; the result is false only for
        // the text as a whole.
        EXPECT_TRUE(engine::FromJsonText(text, record)) << text;
        EXPECT_EQ(record, FilledRecord()) << "changed by " << text;
    }
}

TEST(Json, WrongTypedValueLeavesEmptyOptionalEmpty) {
    MissionRecord record;
    // The optional must not be created first and filled afterwards, or a bad value would leave it
    // holding a default.
    ASSERT_TRUE(engine::FromJsonText(R"({"TimeLimit":"soon","Rally":5})", record));
    EXPECT_FALSE(record.TimeLimit.has_value());
    EXPECT_FALSE(record.Rally.has_value());
}

TEST(Json, OptionalsFollowNullAndValues) {
    MissionRecord record = FilledRecord();
    ASSERT_TRUE(engine::FromJsonText(R"({"TimeLimit":null,"Rally":null})", record));
    EXPECT_FALSE(record.TimeLimit.has_value());
    EXPECT_FALSE(record.Rally.has_value());

    // The null above emptied Rally, so it is built anew from a default Waypoint: the position is
    // zero and not the earlier 4, 5, 6. The whole number 5 is accepted for a float.
    ASSERT_TRUE(engine::FromJsonText(R"({"TimeLimit":5,"Rally":{"Wait":3}})", record));
    ASSERT_TRUE(record.TimeLimit.has_value());
    EXPECT_EQ(*record.TimeLimit, 5.0f);
    ASSERT_TRUE(record.Rally.has_value());
    EXPECT_EQ(*record.Rally, (Waypoint{{0.0f, 0.0f, 0.0f}, 3.0f}));
}

TEST(Json, ContainersTakeTheTextsContentWhole) {
    // The record starts with content in all four containers, which shows what is replaced. Done,
    // Scores and Route lose their old elements, and the new Route entry has a zero position
    // instead of the old 1, 2, 3.
    MissionRecord record = FilledRecord();
    ASSERT_TRUE(engine::FromJsonText(
        R"({"Done":[7,"x",8],"Scores":{"charlie":2},"Route":[{"Wait":9}],"Medals":[false]})",
        record));
    // A bad element keeps its place with a zero value, so indices stay meaningful.
    EXPECT_EQ(record.Done, (std::vector<int>{7, 0, 8}));
    EXPECT_EQ(record.Scores, (std::map<std::string, int>{{"charlie", 2}}));
    EXPECT_EQ(record.Route, (std::vector<Waypoint>{{{0.0f, 0.0f, 0.0f}, 9.0f}}));
    // A fixed-size array keeps the elements the text does not reach.
    EXPECT_EQ(record.Medals, (std::array<bool, 3>{false, false, true}));
}

// The defaults are all different from zero, so a rejected number, which keeps the default, cannot
// be mistaken for one that was read as zero.
struct NumberBox {
    int I = -5;
    std::uint8_t U8 = 9;
    std::int64_t I64 = 11;
    std::uint64_t U64 = 13;
    float F = 0.5f;
    double D = 0.25;
    char C = 'a';

    template <class V>
    void Reflect(V& v) {
        v("I", I);
        v("U8", U8);
        v("I64", I64);
        v("U64", U64);
        v("F", F);
        v("D", D);
        v("C", C);
    }
    bool operator==(const NumberBox&) const = default;
};

TEST(Json, NumbersConvertRoundingTowardZeroAndRejectOutOfRange) {
    struct Case {
        const char* text;
        NumberBox expected;
    };
    const NumberBox base;
    // Applies one change to a copy of the defaults, so a row names only the field that should
    // differ; a row with the bare defaults expects the number to be refused.
    auto with = [&](auto change) {
        NumberBox box = base;
        change(box);
        return box;
    };
    // The fraction is dropped before the range is checked: -0.5 becomes 0 and fits an unsigned
    // byte, while -1 does not. The limits are tested on both sides: 2147483648 is one too many for
    // an int while -2147483648 just fits, and 1.8446744073709552e19 is 2 to the power of 64, one
    // past the largest unsigned value. 1e300 is too big for a float but not for a double.
    const Case cases[] = {
        {R"({"I":2.7})", with([](NumberBox& b) { b.I = 2; })},
        {R"({"I":-2.7})", with([](NumberBox& b) { b.I = -2; })},
        {R"({"I":3e10})", base},
        {R"({"I":2147483648})", base},
        {R"({"I":-2147483648})", with([](NumberBox& b) { b.I = std::numeric_limits<int>::min(); })},
        {R"({"U8":255})", with([](NumberBox& b) { b.U8 = 255; })},
        {R"({"U8":256})", base},
        {R"({"U8":-1})", base},
        {R"({"U8":-0.5})", with([](NumberBox& b) { b.U8 = 0; })},
        {R"({"I64":9.3e18})", base},
        {R"({"I64":-9223372036854775808})",
         with([](NumberBox& b) { b.I64 = std::numeric_limits<std::int64_t>::min(); })},
        {R"({"U64":18446744073709551615})",
         with([](NumberBox& b) { b.U64 = std::numeric_limits<std::uint64_t>::max(); })},
        {R"({"U64":1.8446744073709552e19})", base},
        {R"({"U64":-3})", base},
        {R"({"F":3})", with([](NumberBox& b) { b.F = 3.0f; })},
        {R"({"F":1e300})", base},
        {R"({"D":1e300})", with([](NumberBox& b) { b.D = 1e300; })},
        {R"({"D":-7})", with([](NumberBox& b) { b.D = -7.0; })},
        {R"({"C":66})", with([](NumberBox& b) { b.C = 'B'; })},
        {R"({"C":1000})", base},
    };
    for (const Case& c : cases) {
        NumberBox box;
        ASSERT_TRUE(engine::FromJsonText(c.text, box)) << c.text;
        EXPECT_EQ(box, c.expected)
            << "after " << c.text << " read back as " << engine::ToJsonText(box);
    }
}

TEST(Json, EnumsReadByNameOrNumber) {
    struct Case {
        const char* text;
        Faction side;
        Throttle engine;
    };
    // Numbers follow the same rules as plain fields: 2.9 is cut to 2, which is Red, and 300 is
    // refused for an 8-bit enum instead of wrapping round to 44. An unknown name leaves the
    // default in place.
    const Case cases[] = {
        {R"({"Side":"Blue"})", Faction::Blue, Throttle::Idle},
        {R"({"Side":7})", Faction::Neutral, Throttle::Idle},
        {R"({"Side":"red"})", Faction::None, Throttle::Idle},  // names are case-sensitive
        {R"({"Side":"Purple"})", Faction::None, Throttle::Idle},
        {R"({"Side":2.9})", Faction::Red, Throttle::Idle},
        {R"({"Engine":200})", Faction::None, Throttle::Boost},
        {R"({"Engine":300})", Faction::None, Throttle::Idle},  // beyond the underlying type
    };
    for (const Case& c : cases) {
        MissionRecord record;
        ASSERT_TRUE(engine::FromJsonText(c.text, record)) << c.text;
        EXPECT_EQ(record.Side, c.side) << c.text;
        EXPECT_EQ(record.Engine, c.engine) << c.text;
    }
}

TEST(Json, VectorsAndQuaternionsAcceptObjectsAndArrays) {
    MissionRecord record;
    // Three different values, so that a component written to the wrong place would be noticed.
    record.Spawn = {1.0f, 2.0f, 3.0f};
    ASSERT_TRUE(engine::FromJsonText(
        R"({"Spawn":{"x":9,"z":-1},"Facing":[0.5,0.25,0.125,0.75],"Cell":[1.9,-1.9]})", record));
    EXPECT_EQ(record.Spawn, glm::vec3(9.0f, 2.0f, -1.0f)) << "a missing y keeps its value";
    // An array holds the quaternion as x, y, z, w, unlike the glm constructor, which starts with
    // w.
    EXPECT_EQ(record.Facing.x, 0.5f);
    EXPECT_EQ(record.Facing.y, 0.25f);
    EXPECT_EQ(record.Facing.z, 0.125f);
    EXPECT_EQ(record.Facing.w, 0.75f);
    // Integer vectors also round toward zero: 1.9 becomes 1, and -1.9 becomes -1 rather than -2.
    EXPECT_EQ(record.Cell, glm::ivec2(1, -1));

    // Elements beyond the third have no component to go to and are dropped.
    ASSERT_TRUE(engine::FromJsonText(R"({"Spawn":[4,5,6,7]})", record));
    EXPECT_EQ(record.Spawn, glm::vec3(4.0f, 5.0f, 6.0f));
}

TEST(Json, QuaternionIsWrittenWithNamedComponents) {
    MissionRecord record;
    record.Facing = glm::quat(0.75f, 0.5f, 0.25f, 0.125f);  // w first in the constructor
    const nlohmann::json j = engine::ToJson(record);
    // Compared as JSON values, so the order of the keys does not matter here, only which number
    // each name carries.
    EXPECT_EQ(j["Facing"], nlohmann::json::parse(R"({"x":0.5,"y":0.25,"z":0.125,"w":0.75})"));
}

TEST(Json, ParseErrorIsReported) {
    MissionRecord record = FilledRecord();
    std::string error;
    // The text stops after the comma, so a reader that stored fields while parsing would already
    // have changed MissionCount from 12 to 3.
    EXPECT_FALSE(engine::FromJsonText(R"({"MissionCount": 3,)", record, &error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    EXPECT_EQ(record, FilledRecord()) << "a failed parse must not touch the record";

    // Cleared so that the check below cannot pass on the message left by the first failure.
    error.clear();
    EXPECT_FALSE(engine::FromJsonText("", record, &error));
    EXPECT_FALSE(error.empty());
}

TEST(Json, NonObjectTextIsRefusedForARecord) {
    MissionRecord record = FilledRecord();
    std::string error;
    // Valid JSON, but an array has no keys to match to fields, so this is refused after parsing
    // and the message speaks of an object.
    EXPECT_FALSE(engine::FromJsonText("[1,2]", record, &error));
    EXPECT_NE(error.find("object"), std::string::npos) << error;
    EXPECT_EQ(record, FilledRecord());
}

TEST(Json, BadUtf8DoesNotThrowOnWrite) {
    MissionRecord record;
    // The byte 0xFF cannot occur in UTF-8, and the JSON library throws on such text when it writes
    // with its default settings.
    record.Title = "bad \xff text";
    std::string text;
    EXPECT_NO_THROW(text = engine::ToJsonText(record));
    MissionRecord copy;
    ASSERT_TRUE(engine::FromJsonText(text, copy)) << text;
    // Only the part before the bad byte is compared; what takes the place of that byte is left
    // open.
    EXPECT_EQ(copy.Title.substr(0, 4), "bad ");
}

TEST(Json, PrettyTextKeepsDeclarationOrder) {
    // The second argument is the indent, which switches the output to several lines.
    const std::string text = engine::ToJsonText(SmallRecord{}, 2);
    EXPECT_NE(text.find('\n'), std::string::npos);
    EXPECT_LT(text.find("\"Count\""), text.find("\"Name\""));
    // This pair is the telling one: sorted by name, At would come before Side, while Count and
    // Name stand in the same order either way.
    EXPECT_LT(text.find("\"Side\""), text.find("\"At\""));
}

// A record whose Reflect walks a table, to get past the cloner's inline address list.
struct WideRecord {
    // With the label this makes 41 fields.
    static constexpr std::size_t kCount = 40;
    std::array<int, kCount> Slots{};
    std::string Label;
    int Unlisted = 0;  // outside Reflect: clones must not copy it

    template <class V>
    void Reflect(V& v) {
        // Built once on first use and kept, so the names stay valid for a visitor that holds on to
        // them after the call.
        static const auto names = [] {
            std::array<std::string, kCount> n;
            for (std::size_t i = 0; i < kCount; ++i) {
                n[i] = "Slot" + std::to_string(i);
            }
            return n;
        }();
        for (std::size_t i = 0; i < kCount; ++i) {
            v(names[i], Slots[i]);
        }
        v("Label", Label);
    }
};

TEST(CloneFields, CopiesEveryReflectedFieldAndNothingElse) {
    WideRecord src;
    for (std::size_t i = 0; i < WideRecord::kCount; ++i) {
        // Gives 1, 4, 7 and so on up to 118, never the default 0, so a slot that was skipped is
        // noticed.
        src.Slots[i] = static_cast<int>(i * 3 + 1);
    }
    src.Label = "wide";
    src.Unlisted = 5;
    WideRecord dst;
    // Differs from both the source's 5 and the default 0, so the test can tell an untouched field
    // from a copied or a reset one.
    dst.Unlisted = 8;
    engine::CloneFields(src, dst);
    EXPECT_EQ(dst.Slots, src.Slots) << "fields past the inline list must be copied too";
    EXPECT_EQ(dst.Label, "wide");
    EXPECT_EQ(dst.Unlisted, 8);
}

TEST(CloneFields, CopiesNestedAndDerivedRecords) {
    VeteranRecord src;
    static_cast<MissionRecord&>(src) = FilledRecord();
    src.Rank = 3;
    VeteranRecord dst;
    // Longer than the source's three entries, so the copy has to replace the list and not just
    // overwrite its beginning.
    dst.Done = {5, 5, 5, 5, 5};
    engine::CloneFields(src, dst);
    EXPECT_EQ(dst.Rank, 3);
    EXPECT_EQ(static_cast<const MissionRecord&>(dst), static_cast<const MissionRecord&>(src));
}

TEST(CloneFields, CloningIntoItselfKeepsTheRecord) {
    MissionRecord record = FilledRecord();
    // Source and target share the same strings and lists here, so clearing the target before
    // copying would lose the content.
    engine::CloneFields(record, record);
    EXPECT_EQ(record, FilledRecord());
}

// A field table keeps offsets into the record, so Reflect may list only the record's members;
// anything else is reported once and left out instead of being written through a stale offset.
struct OutsideFieldRecord {
    int kept = 0;
    static inline int shared = 0;

    template <class V>
    void Reflect(V& v) {
        v("kept", kept);
        v("shared", shared);
    }
};

TEST(FieldTable, AFieldOutsideItsRecordIsReportedAndLeftOut) {
    // The table is built once per process; repeated runs see it built.
    static bool firstBuild = true;
    engine::testing::ConsoleCapture console;
    OutsideFieldRecord record;
    ASSERT_TRUE(engine::FromJsonText(R"({"kept": 4, "shared": 9})", record));
    EXPECT_EQ(record.kept, 4);
    EXPECT_EQ(OutsideFieldRecord::shared, 0);
    EXPECT_EQ(engine::ToJsonText(record), R"({"kept":4})");
    OutsideFieldRecord copy;
    engine::CloneFields(record, copy);
    EXPECT_EQ(copy.kept, 4);
    EXPECT_EQ(console.Count(engine::LogKind::Error), firstBuild ? 1 : 0)
        << "reported once, when the table is built";
    if (firstBuild) {
        EXPECT_TRUE(console.Contains("'shared'"));
    }
    firstBuild = false;
}

}  // namespace jsontest
