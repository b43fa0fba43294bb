/*
 * Checks how recorded analytics lines become rows for the column store, and which table names are
 * accepted for the insert. One test runs names through the plain-name check; the other converts
 * full, older and malformed lines and parses the result again. The conversion appends to the
 * caller's string, so the tests also look at what was there before.
 */
#include "engine/sdk/ClickHouseRows.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::sdk {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A plain name is one identifier, or two joined by a dot, made of ASCII letters, digits and
// underscores and not starting with a digit. Empty parts, as in "a." or ".a", and a trailing
// newline are refused too.
TEST(ClickHouseRows, OnlyPlainNamesCanBeTheTable) {
    struct Case {
        const char* table;
        bool plain;
    };
    const Case cases[] = {
        {"events", true},
        {"sortie.events", true},
        {"_t1.E_2", true},
        {"", false},
        {"1events", false},
        {"a.b.c", false},
        {"a.", false},
        {".a", false},
        {"events; DROP TABLE events", false},
        {"events FORMAT TSV", false},
        {"`events`", false},
        {"ev-ents", false},
        {"events\n", false},
        {"сортие", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlainTableName(c.table), c.plain) << "'" << c.table << "'";
    }
}

TEST(ClickHouseRows, ARowHoldsTheLinesFieldsWithThePayloadAsItsText) {
    const std::string line =
        R"({"id":"0123456789abcdef0123456789abcdef","time":"2027-01-02T00:50:07.125Z",)"
        R"("localTime":"2027-01-02T03:50:07.125+03:00","install":"aa","session":"bb",)"
        R"("version":"1.2.3","platform":"Linux","kind":"event","name":"StartMissionData",)"
        R"("payload":{"MissionId":"Mission2","Difficulty":"Hard","Attempt":3}})";
    // Starts out filled, so that overwriting instead of appending would show.
    std::string rows = "kept\n";
    ASSERT_TRUE(AppendClickHouseRow(line, rows));
    const auto lines = SplitLines(rows);
    ASSERT_EQ(lines.size(), 2u) << "one row appended after what was there";
    EXPECT_EQ(lines[0], "kept");
    const auto row = nlohmann::ordered_json::parse(lines[1]);
    EXPECT_EQ(row["id"], "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(row["time"], "2027-01-02 00:50:07") << "the DateTime column's text, UTC";
    // The fraction is split off: 00:50:07.125 becomes text up to the second plus the number 125.
    // The local time keeps its original form, offset included.
    EXPECT_EQ(row["time_ms"], 125);
    EXPECT_EQ(row["local_time"], "2027-01-02T03:50:07.125+03:00");
    EXPECT_EQ(row["install"], "aa");
    EXPECT_EQ(row["session"], "bb");
    EXPECT_EQ(row["version"], "1.2.3");
    EXPECT_EQ(row["platform"], "Linux");
    EXPECT_EQ(row["kind"], "event");
    EXPECT_EQ(row["name"], "StartMissionData");
    EXPECT_EQ(row["payload"], R"({"MissionId":"Mission2","Difficulty":"Hard","Attempt":3})")
        << "the payload's text, fields in the order the game wrote them";

    const std::string oldLine =
        R"({"time":"2024-05-01T12:00:00.125Z","session":"s","kind":"event","name":"X",)"
        R"("payload":"not json"})";
    std::string first;
    std::string second;
    std::string other;
    ASSERT_TRUE(AppendClickHouseRow(oldLine, first));
    ASSERT_TRUE(AppendClickHouseRow(oldLine, second));
    // The extra space leaves the JSON content unchanged but alters the text. The different id
    // below shows that it comes from the raw line and not from the parsed fields.
    ASSERT_TRUE(AppendClickHouseRow(oldLine + " ", other));
    const auto oldRow = nlohmann::ordered_json::parse(first);
    EXPECT_EQ(oldRow["id"].get<std::string>().size(), 32u) << "a line without an id gets one";
    EXPECT_EQ(first, second) << "from its text: sent twice, it is one row";
    EXPECT_NE(nlohmann::ordered_json::parse(other)["id"], oldRow["id"]);
    EXPECT_EQ(oldRow["payload"], "not json") << "a text payload stays the text";

    // Valid JSON is not enough: the array and the string parse but are not objects. A failed call
    // must leave the output as it was, or a partial row would end up in the batch.
    for (const char* bad : {"", "[1,2]", "{broken", "\"text\""}) {
        std::string untouched = "x\n";
        EXPECT_FALSE(AppendClickHouseRow(bad, untouched)) << bad;
        EXPECT_EQ(untouched, "x\n") << "nothing appended for '" << bad << "'";
    }
}

}  // namespace
}  // namespace engine::sdk
