/*
 * Turns a line of JSON text into a newline-ended row for the column store, and checks table names.
 * The line is parsed without exceptions, its id and time are worked out, and the finished object
 * goes onto the end of the caller's buffer. Missing or mistyped fields fall back to defaults.
 */
#include "engine/sdk/ClickHouseRows.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>

namespace engine::sdk {

namespace {

std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Hashes the text from two different starting values and joins the results, zero-padded, into 32
// hex digits.
std::string IdFromText(std::string_view line) {
    return fmt::format("{:016x}{:016x}", Fnv1a(line, 0xcbf29ce484222325ULL),
                       Fnv1a(line, 0x84222325cbf29ce4ULL));
}

// An absent or non-string field reads as empty, so a numeric id counts as missing and is replaced
// by the hash.
std::string Text(const nlohmann::ordered_json& line, const char* key) {
    const auto it = line.find(key);
    return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool IsIdentifier(std::string_view name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    const auto letter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    if (!letter(name.front())) {
        return false;
    }
    for (const char c : name) {
        if (!letter(c) && !(c >= '0' && c <= '9')) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool AppendClickHouseRow(std::string_view line, std::string& rows) {
    const nlohmann::ordered_json read =
        nlohmann::ordered_json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!read.is_object()) {
        return false;
    }
    std::string id = Text(read, "id");
    if (id.empty()) {
        id = IdFromText(line);
    }
    // "2027-01-02T00:50:00.125Z": the DateTime column takes "2027-01-02 00:50:00".
    const std::string utc = Text(read, "time");
    std::string time = "1970-01-01 00:00:00";
    int millis = 0;
    // For the sample above, the 'T' at index 10 becomes a space and "125" gives 125; a text under
    // 19 characters keeps the 1970 time.
    if (utc.size() >= 19) {
        time = utc.substr(0, 19);
        time[10] = ' ';
        if (utc.size() >= 23 && utc[19] == '.') {
            millis = std::atoi(utc.substr(20, 3).c_str());
        }
    }
    const auto payload = read.find("payload");
    // A string payload goes in as it stands; dumping it would wrap it in another pair of quotes.
    nlohmann::ordered_json row = {
        {"id", id},
        {"time", time},
        {"time_ms", millis},
        {"local_time", Text(read, "localTime")},
        {"install", Text(read, "install")},
        {"session", Text(read, "session")},
        {"version", Text(read, "version")},
        {"platform", Text(read, "platform")},
        {"kind", Text(read, "kind")},
        {"name", Text(read, "name")},
        {"payload", payload == read.end()  ? std::string("{}")
                    : payload->is_string() ? payload->get<std::string>()
                                           : payload->dump()},
    };
    rows += row.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    rows += '\n';
    return true;
}

bool IsPlainTableName(std::string_view table) {
    const std::size_t dot = table.find('.');
    if (dot == std::string_view::npos) {
        return IsIdentifier(table);
    }
    // "a.b.c" splits into "a" and "b.c", which fails because a dot is no identifier character.
    return IsIdentifier(table.substr(0, dot)) && IsIdentifier(table.substr(dot + 1));
}

}  // namespace engine::sdk
