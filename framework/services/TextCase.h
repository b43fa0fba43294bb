#pragma once
// Upper case of UTF-8 text by the full Unicode mapping: Latin, Cyrillic, Greek and every other
// cased script, letters that become two or three ("ß" -> "SS") included. Bytes that are not
// valid UTF-8 pass through unchanged.

#include <string>
#include <string_view>

namespace norix {

class TextCase {
public:
    TextCase() = delete;

    static std::string ToUpper(std::string_view text);
    // The upper case of one letter when it is a single character (itself when uncased).
    static char32_t ToUpperSimple(char32_t letter);
};

}  // namespace norix
