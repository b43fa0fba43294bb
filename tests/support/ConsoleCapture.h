/*
 * Subscribes to console messages on construction and appends a copy of each one received to a
 * list, which the query methods scan on every call.
 */
#pragma once
// Collects the console lines written while it lives, for tests that check what was reported.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Console.h"

namespace engine::testing {

class ConsoleCapture {
public:
    struct Line {
        std::string text;
        LogKind kind;
    };

    ConsoleCapture()
        : _subscription(Console::OnMessage().Subscribe([this](const LogMessage& message) {
              _lines.push_back({std::string(message.text), message.kind});
          })) {}

    const std::vector<Line>& Lines() const { return _lines; }
    int Count(LogKind kind) const {
        return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                              [kind](const Line& l) { return l.kind == kind; }));
    }
    // Looks within single lines, case-sensitively; an empty part matches once any line is held.
    bool Contains(std::string_view part) const {
        return std::any_of(_lines.begin(), _lines.end(), [part](const Line& l) {
            return l.text.find(part) != std::string::npos;
        });
    }
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    // Declared after _lines, so the list its callback fills exists before subscribing and outlives
    // this member.
    Subscription _subscription;
};

}  // namespace engine::testing
