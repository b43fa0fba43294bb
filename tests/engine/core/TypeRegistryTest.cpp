#include "tests/support/TestTypes.h"

#include <fmt/format.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "tests/support/ConsoleCapture.h"

namespace regtest {

// Names a pilot of a roster by number; the name is looked up once the whole roster is read.
struct Callsign {
    // Zero and an empty name are also the state that a JSON null resets the field to.
    int id = 0;
    std::string name;
    bool operator==(const Callsign&) const = default;
};

struct Roster {
    // Handed to the codec through the context's user pointer. The counters show how often each
    // hook was reached.
    std::map<int, std::string> names;
    std::map<int, int> renumber;  // used by clones
    int reads = 0;
    int writes = 0;
    int clones = 0;
};

}  // namespace regtest

template <>
struct engine::FieldCodec<regtest::Callsign> {
    static void Read(const nlohmann::json& j, regtest::Callsign& out, JsonReadContext& ctx) {
        auto* roster = static_cast<regtest::Roster*>(ctx.user);
        if (roster) {
            ++roster->reads;
        }
        if (j.is_null()) {
            out = {};
            return;
        }
        if (!j.is_string()) {
            return;
        }
        out.id = std::stoi(j.get<std::string>().substr(1));  // "#12"; throws on "#x"
        ctx.deferred.push_back(
            [&out, roster] { out.name = roster ? roster->names[out.id] : "unresolved"; });
    }
    static void Write(nlohmann::json& out, const regtest::Callsign& value, JsonWriteContext& ctx) {
        if (auto* roster = static_cast<regtest::Roster*>(ctx.user)) {
            ++roster->writes;
        }
        out = fmt::format("#{}", value.id);
    }
    static void Clone(const regtest::Callsign& src, regtest::Callsign& dst, CloneContext& ctx) {
        auto* roster = static_cast<regtest::Roster*>(ctx.user);
        dst = src;
        if (roster) {
            ++roster->clones;
            if (const auto it = roster->renumber.find(src.id); it != roster->renumber.end()) {
                dst.id = it->second;
            }
        }
    }
};

namespace regtest {

class ProbeUnit : public engine::Component {
public:
    int Health = 100;
    std::string Label;
    Callsign Pilot;
    std::vector<Callsign> Wing;
    std::optional<Callsign> Escort;

    // One template serves reading, writing and cloning, with the visitor deciding what happens to
    // each field. The strings are the JSON keys, and the order of the calls is the order in the
    // written text.
    template <class V>
    void Reflect(V& v) {
        v("Health", Health);
        v("Label", Label);
        v("Pilot", Pilot);
        v("Wing", Wing);
        v("Escort", Escort);
        // Registered as a method and not as a field, so it does not appear in the JSON that the
        // codec test expects.
        v.Method("Heal", &ProbeUnit::Heal);
    }
    void Heal() { Health = 100; }
};

class ProbeHeavyUnit : public ProbeUnit {
public:
    float Armor = 1.0f;

    template <class V>
    void Reflect(V& v) {
        // Visits the inherited fields first. Without this call Health, Label and the callsigns
        // would be missing from everything done through the derived type.
        ProbeUnit::Reflect(v);
        v("Armor", Armor);
    }
};

// Inherits a working Reflect but has no entry of its own, which makes it the test case for lookups
// that must not fall back to the base.
class ProbeUnregisteredUnit : public ProbeUnit {};

// An engine object unrelated to the probe units, used where type checks have to say no.
class ProbeImpostor : public engine::Object {
public:
    template <class V>
    void Reflect(V&) {}
};

}  // namespace regtest

SORTIE_TEST_TYPE(regtest::ProbeUnit);
SORTIE_TEST_TYPE(::regtest::ProbeHeavyUnit);

namespace regtest {
namespace {

using engine::TypeInfo;
using engine::TypeRegistry;

TEST(TypeRegistry, RegisteredTypesAreFoundByUnqualifiedNameAndByType) {
    const TypeInfo* unit = TypeRegistry::Find("ProbeUnit");
    const TypeInfo* heavy = TypeRegistry::Find("ProbeHeavyUnit");
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(heavy, nullptr);
    EXPECT_EQ(unit->name, "ProbeUnit");
    EXPECT_EQ(unit->type, std::type_index(typeid(ProbeUnit)));
    // Comparing pointers shows that both lookups lead to the same entry, not to equal copies.
    EXPECT_EQ(TypeRegistry::Find(std::type_index(typeid(ProbeHeavyUnit))), heavy);
    EXPECT_EQ(TypeRegistry::Find("regtest::ProbeUnit"), nullptr) << "names are unqualified";
}

TEST(TypeRegistry, UnknownNamesAndTypesAreNull) {
    EXPECT_EQ(TypeRegistry::Find("NoSuchProbe"), nullptr);
    EXPECT_EQ(TypeRegistry::Find(""), nullptr);
    EXPECT_EQ(TypeRegistry::Find(std::type_index(typeid(ProbeImpostor))), nullptr);
}

TEST(TypeRegistry, CreateByNameMakesThatType) {
    const TypeInfo* heavy = TypeRegistry::Find("ProbeHeavyUnit");
    ASSERT_NE(heavy, nullptr);
    const std::unique_ptr<engine::Object> made = heavy->create();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<ProbeHeavyUnit*>(made.get()), nullptr);
    EXPECT_EQ(TypeRegistry::Of(*made), heavy);
}

TEST(TypeRegistry, OfFindsTheMostDerivedRegisteredType) {
    ProbeHeavyUnit heavy;
    ProbeUnit plain;
    // The static type is the base class, so the right entry can be found only from the object's
    // runtime type.
    const engine::Object& asObject = heavy;
    EXPECT_EQ(TypeRegistry::Of(asObject), TypeRegistry::Find("ProbeHeavyUnit"));
    EXPECT_EQ(TypeRegistry::Of(plain), TypeRegistry::Find("ProbeUnit"));
    ProbeUnregisteredUnit stranger;
    EXPECT_EQ(TypeRegistry::Of(stranger), nullptr)
        << "an unregistered subclass must not pass for its base and lose fields";
}

TEST(TypeRegistry, IsAFollowsInheritance) {
    const TypeInfo* unit = TypeRegistry::Find("ProbeUnit");
    const TypeInfo* heavy = TypeRegistry::Find("ProbeHeavyUnit");
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(heavy, nullptr);
    ProbeHeavyUnit h;
    ProbeUnit u;
    ProbeImpostor other;
    // Unlike Of, which wants the exact type, isA also accepts objects of derived classes.
    EXPECT_TRUE(unit->isA(h));
    EXPECT_TRUE(heavy->isA(h));
    EXPECT_FALSE(heavy->isA(u));
    EXPECT_FALSE(unit->isA(other));
}

TEST(TypeRegistry, ReadWriteAndCloneGoThroughTheTypeInfo) {
    const TypeInfo* heavy = TypeRegistry::Find("ProbeHeavyUnit");
    ASSERT_NE(heavy, nullptr);
    const auto made = heavy->create();
    engine::JsonReadContext readCtx;
    heavy->read(*made, nlohmann::json::parse(R"({"Health":40,"Label":"Ace","Armor":2.5})"),
                readCtx);
    const auto& unit = static_cast<const ProbeHeavyUnit&>(*made);
    EXPECT_EQ(unit.Health, 40) << "base fields come through the derived type";
    EXPECT_EQ(unit.Label, "Ace");
    EXPECT_EQ(unit.Armor, 2.5f);

    // The type key is there before the call, as a caller would put it, to show that write extends
    // the object instead of replacing it.
    nlohmann::json out = {{"type", "ProbeHeavyUnit"}};
    engine::JsonWriteContext writeCtx;
    heavy->write(*made, out, writeCtx);
    EXPECT_EQ(out["type"], "ProbeHeavyUnit") << "write adds to what the caller put there";
    EXPECT_EQ(out["Health"], 40);
    // 2.5 is exact in both float and double, so plain equality works after the conversion.
    EXPECT_EQ(out["Armor"], 2.5);

    const auto twin = heavy->create();
    engine::CloneContext cloneCtx;
    heavy->clone(*made, *twin, cloneCtx);
    const auto& copy = static_cast<const ProbeHeavyUnit&>(*twin);
    EXPECT_EQ(copy.Health, 40);
    EXPECT_EQ(copy.Label, "Ace");
    EXPECT_EQ(copy.Armor, 2.5f);
}

TEST(TypeRegistry, TakenNameOrTypeKeepsTheFirstEntry) {
    const TypeInfo* first = TypeRegistry::Find("ProbeUnit");
    ASSERT_NE(first, nullptr);

    testing::internal::CaptureStderr();
    // The first call offers a new type under a taken name, the second a known type under a new
    // name. Both return the existing entry and add nothing, so the other tests still find the
    // registry unchanged.
    const TypeInfo& byName = TypeRegistry::Register<ProbeUnregisteredUnit>("ProbeUnit");
    const TypeInfo& byType = TypeRegistry::Register<ProbeUnit>("ProbeUnitAgain");
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(&byName, first);
    EXPECT_EQ(&byType, first);
    EXPECT_EQ(TypeRegistry::Find("ProbeUnit"), first);
    EXPECT_EQ(TypeRegistry::Find("ProbeUnitAgain"), nullptr);
    EXPECT_EQ(TypeRegistry::Find(std::type_index(typeid(ProbeUnregisteredUnit))), nullptr);
    EXPECT_NE(said.find("ProbeUnit"), std::string::npos) << "stderr said: " << said;
}

TEST(TypeRegistry, QualifiedNamesLoseTheirNamespace) {
    struct Case {
        std::string_view written;
        std::string_view name;
    };
    constexpr Case cases[] = {
        {"game::StrikeDrone", "StrikeDrone"},
        {"::game::ai::Pilot", "Pilot"},
        {"Plain", "Plain"},
        {"game :: Spaced", "Spaced"},
    };
    // Only the part after the last :: counts, and spaces around it are dropped, so "game ::
    // Spaced" gives "Spaced".
    for (const Case& c : cases) {
        EXPECT_EQ(engine::detail::UnqualifiedTypeName(c.written), c.name) << c.written;
    }
}

// The codec is what a scene layer would give its references: all three hooks, `user`, and the
// deferred list must be reached through the registry's entry points.
TEST(FieldCodec, ReadWriteAndCloneCallTheCodec) {
    const TypeInfo* info = TypeRegistry::Find("ProbeUnit");
    ASSERT_NE(info, nullptr);
    Roster roster;
    const auto made = info->create();
    engine::JsonReadContext readCtx;
    readCtx.user = &roster;
    info->read(*made, nlohmann::json::parse(R"({"Pilot":"#1","Wing":["#2","#3"],"Escort":"#4"})"),
               readCtx);
    auto& unit = static_cast<ProbeUnit&>(*made);
    // One pilot, two wing members and one escort make four reads, and each queues one name lookup.
    EXPECT_EQ(roster.reads, 4);
    EXPECT_EQ(unit.Wing.size(), 2u);
    EXPECT_EQ(unit.Pilot.name, "") << "names wait until the caller runs the deferred work";
    ASSERT_EQ(readCtx.deferred.size(), 4u);

    // The names arrive only after reading, which is the case deferred work exists for: a reference
    // may point to something further on in the input.
    roster.names = {{1, "Lead"}, {2, "Two"}, {3, "Three"}, {4, "Cover"}};  // the rest of the tree
    readCtx.RunDeferred();
    EXPECT_TRUE(readCtx.deferred.empty());
    EXPECT_EQ(unit.Pilot, (Callsign{1, "Lead"}));
    EXPECT_EQ(unit.Wing, (std::vector<Callsign>{{2, "Two"}, {3, "Three"}}));
    ASSERT_TRUE(unit.Escort.has_value());
    EXPECT_EQ(*unit.Escort, (Callsign{4, "Cover"}));

    engine::JsonWriteContext writeCtx;
    writeCtx.user = &roster;
    // An empty optional is written as null without calling the codec, which leaves three writes:
    // the pilot and the two wing members.
    unit.Escort.reset();
    EXPECT_EQ(engine::ToJsonText(unit, -1, &writeCtx),
              R"({"Health":100,"Label":"","Pilot":"#1","Wing":["#2","#3"],"Escort":null})");
    EXPECT_EQ(roster.writes, 3);

    // Number 2 is left out on purpose, so the clone shows both renumbered and unchanged ids.
    roster.renumber = {{1, 10}, {3, 30}};
    ProbeUnit twin;
    // Gives the target an escort that the source lacks; cloning has to clear it, not just skip the
    // empty field.
    twin.Escort = Callsign{9, "Old"};
    engine::CloneContext cloneCtx;
    cloneCtx.user = &roster;
    info->clone(unit, twin, cloneCtx);
    EXPECT_EQ(roster.clones, 3) << "each element of a container goes through the codec";
    EXPECT_EQ(twin.Pilot.id, 10);
    EXPECT_EQ(twin.Wing[0].id, 2);
    EXPECT_EQ(twin.Wing[1].id, 30);
    EXPECT_FALSE(twin.Escort.has_value());
}

TEST(FieldCodec, NullReachesTheCodec) {
    ProbeUnit unit;
    // Starts from a set value, since a default one would look the same whether or not null had
    // reached the codec.
    unit.Pilot = {5, "Five"};
    ASSERT_TRUE(engine::FromJsonText(R"({"Pilot":null})", unit));
    EXPECT_EQ(unit.Pilot, Callsign{});
}

TEST(FieldCodec, FromJsonTextRunsTheDeferredWorkItself) {
    ProbeUnit unit;
    ASSERT_TRUE(engine::FromJsonText(R"({"Pilot":"#7"})", unit));
    // No roster was supplied, so the placeholder name proves that the queued lookup ran before the
    // call returned.
    EXPECT_EQ(unit.Pilot, (Callsign{7, "unresolved"}));
}

TEST(FieldCodec, ABadFieldCostsOnlyItselfAndIsReportedWithItsSource) {
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {R"({"Health":7,"Pilot":"#x","Label":"after"})", "Pilot"},  // the codec throws
        {R"({"Health":7,"Wing":3,"Label":"after"})", "Wing"},       // the wrong kind
        {R"({"Health":"7","Label":"after"})", "Health"},
    };
    // Label comes after the bad field in each input, so reading "after" shows that the loop over
    // fields went on. The text "7" is not converted to a number for Health; it counts as an error.
    for (const Case& c : cases) {
        ProbeUnit unit;
        engine::JsonReadContext ctx;
        ctx.source = "probe.json";
        // Created inside the loop, before the read, so that the single expected error belongs to
        // this case alone.
        engine::testing::ConsoleCapture console;
        EXPECT_NO_THROW(engine::FromJson(nlohmann::json::parse(c.json), unit, ctx));
        EXPECT_EQ(unit.Label, "after") << c.json << ": fields after the bad one are still read";
        EXPECT_EQ(console.Count(engine::LogKind::Error), 1) << c.json;
        EXPECT_TRUE(console.Contains("probe.json")) << c.json;
        EXPECT_TRUE(console.Contains(c.field)) << c.json;
    }
}

// Registrars may run more than once (every test program and the program call theirs); only a
// clash is worth a line.
TEST(TypeRegistry, RegisteringTheSameTypeUnderItsNameAgainIsQuietAndKeepsTheEntry) {
    const TypeInfo* first = TypeRegistry::Find("ProbeUnit");
    ASSERT_NE(first, nullptr);
    ::testing::internal::CaptureStderr();
    const TypeInfo& again = TypeRegistry::Register<ProbeUnit>("ProbeUnit");
    const std::string quiet = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(&again, first);
    EXPECT_EQ(quiet, "");

    ::testing::internal::CaptureStderr();
    const TypeInfo& clash = TypeRegistry::Register<ProbeUnregisteredUnit>("ProbeUnit");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(&clash, first) << "a taken name keeps its first type";
    EXPECT_NE(said.find("'ProbeUnit' is already taken"), std::string::npos) << said;
    EXPECT_EQ(TypeRegistry::Find(std::type_index(typeid(ProbeUnregisteredUnit))), nullptr);
}

}  // namespace
}  // namespace regtest
