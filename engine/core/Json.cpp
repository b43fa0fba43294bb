/*
 * Gives the JSON code its shared text-level helpers: short float values, a bounded parse, the dump
 * to text and error reports on the console. ParseJson measures the nesting of the raw text before
 * the library sees it, then turns a parse exception into false and an optional message.
 */
#include "engine/core/Json.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include <fmt/core.h>

#include "engine/core/Console.h"

namespace engine::detail {

double ShortestFloat(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    // The shortest text that reads back as the same float, taken as a double.
    char text[32];
    // For 0.1f the text is "0.1", which from_chars reads as the double 0.1, so a writer prints it
    // just as short.
    const auto written = std::to_chars(text, text + sizeof(text), value);
    double result = static_cast<double>(value);
    if (written.ec == std::errc()) {
        std::from_chars(text, written.ptr, result);
    }
    return result;
}

// A single pass that does not validate: brackets are counted without matching their kinds, and
// malformed text is left to the parser. {"a":[1,"["]} gives 2.
std::size_t NestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

bool ParseJson(std::string_view text, nlohmann::json& out, std::string* error) {
    // Copying, writing and reading a document recurse once a level: a hostile file must not
    // run the stack out.
    if (NestingDepth(text) > kMostJsonNesting) {
        if (error) {
            *error = fmt::format("the text nests deeper than {} levels", kMostJsonNesting);
        }
        return false;
    }
    try {
        // The assignment happens only once parsing succeeds, so a failure leaves the caller's
        // document as it was.
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        if (error) {
            *error = e.what();
        }
        return false;
    }
}

std::string DumpJson(const nlohmann::ordered_json& value, int indent) {
    // Bad UTF-8 in a string must not throw out of a save.
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void ReportReadError(const JsonReadContext& ctx, std::string_view field, const char* what) {
    const std::string_view source = ctx.source.empty() ? std::string_view("json") : ctx.source;
    // An empty field name means the error concerns the value as a whole, as when FromJson catches
    // an exception.
    if (field.empty()) {
        Console::Error(fmt::format("{}: {}", source, what));
    } else {
        Console::Error(fmt::format("{}: field '{}': {}", source, field, what));
    }
}

void ReportWriteError(std::string_view field, const char* what) {
    if (field.empty()) {
        Console::Error(fmt::format("json write: {}", what));
    } else {
        Console::Error(fmt::format("json write: field '{}': {}", field, what));
    }
}

}  // namespace engine::detail
