/*
 * Works out the user's language from the locale variables of the environment. The overload without
 * arguments reads them and passes them on in order of precedence; the other takes the first that
 * is not empty and hands it to LanguageOfLocale. That one cuts out the language and territory and
 * looks the language up in a table, with the territory used only to tell the two Chinese scripts
 * apart. English is the answer when nothing is set or matched.
 */
#include "engine/platform/DeviceLanguage.h"

#include <array>
#include <cstdlib>

namespace engine {

namespace {

// One row of the lookup table; several codes may lead to the same language, but each code should
// appear once, since the first match wins.
struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639-1 codes, plus the older codes some systems still report (iw, in) and the Norwegian
// and former Yugoslav variants that have no member of their own.
constexpr std::array kLanguageCodes{
    LanguageCode{"af", SystemLanguage::Afrikaans},
    LanguageCode{"ar", SystemLanguage::Arabic},
    LanguageCode{"eu", SystemLanguage::Basque},
    LanguageCode{"be", SystemLanguage::Belarusian},
    LanguageCode{"bg", SystemLanguage::Bulgarian},
    LanguageCode{"ca", SystemLanguage::Catalan},
    LanguageCode{"zh", SystemLanguage::Chinese},
    LanguageCode{"cs", SystemLanguage::Czech},
    LanguageCode{"da", SystemLanguage::Danish},
    LanguageCode{"nl", SystemLanguage::Dutch},
    LanguageCode{"en", SystemLanguage::English},
    LanguageCode{"et", SystemLanguage::Estonian},
    LanguageCode{"fo", SystemLanguage::Faroese},
    LanguageCode{"fi", SystemLanguage::Finnish},
    LanguageCode{"fr", SystemLanguage::French},
    LanguageCode{"de", SystemLanguage::German},
    LanguageCode{"el", SystemLanguage::Greek},
    LanguageCode{"he", SystemLanguage::Hebrew},
    LanguageCode{"iw", SystemLanguage::Hebrew},
    LanguageCode{"hu", SystemLanguage::Hungarian},
    LanguageCode{"is", SystemLanguage::Icelandic},
    LanguageCode{"id", SystemLanguage::Indonesian},
    LanguageCode{"in", SystemLanguage::Indonesian},
    LanguageCode{"it", SystemLanguage::Italian},
    LanguageCode{"ja", SystemLanguage::Japanese},
    LanguageCode{"ko", SystemLanguage::Korean},
    LanguageCode{"lv", SystemLanguage::Latvian},
    LanguageCode{"lt", SystemLanguage::Lithuanian},
    LanguageCode{"no", SystemLanguage::Norwegian},
    LanguageCode{"nb", SystemLanguage::Norwegian},
    LanguageCode{"nn", SystemLanguage::Norwegian},
    LanguageCode{"pl", SystemLanguage::Polish},
    LanguageCode{"pt", SystemLanguage::Portuguese},
    LanguageCode{"ro", SystemLanguage::Romanian},
    LanguageCode{"ru", SystemLanguage::Russian},
    LanguageCode{"sh", SystemLanguage::SerboCroatian},
    LanguageCode{"sr", SystemLanguage::SerboCroatian},
    LanguageCode{"hr", SystemLanguage::SerboCroatian},
    LanguageCode{"bs", SystemLanguage::SerboCroatian},
    LanguageCode{"sk", SystemLanguage::Slovak},
    LanguageCode{"sl", SystemLanguage::Slovenian},
    LanguageCode{"es", SystemLanguage::Spanish},
    LanguageCode{"sv", SystemLanguage::Swedish},
    LanguageCode{"th", SystemLanguage::Thai},
    LanguageCode{"tr", SystemLanguage::Turkish},
    LanguageCode{"uk", SystemLanguage::Ukrainian},
    LanguageCode{"vi", SystemLanguage::Vietnamese},
};

// Handles ASCII letters only and, unlike std::tolower, does not depend on the C locale in force.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Lengths must agree, so a three-letter code such as "deu" does not match "de".
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Territories whose Chinese is written with simplified characters; the others use traditional.
bool WritesSimplifiedChinese(std::string_view territory) {
    // A territory in neither this list nor the traditional one, or an empty one, leaves the script
    // undecided.
    return EqualsIgnoringCase(territory, "CN") || EqualsIgnoringCase(territory, "SG");
}

bool WritesTraditionalChinese(std::string_view territory) {
    return EqualsIgnoringCase(territory, "TW") || EqualsIgnoringCase(territory, "HK") ||
           EqualsIgnoringCase(territory, "MO");
}

// A locale reads language[_territory][.codeset][@modifier].
SystemLanguage LanguageOfLocale(std::string_view locale) {
    // When no separator is found, find_first_of gives npos and substr keeps the whole text.
    // "zh_TW.UTF-8" yields language "zh" and, below, territory "TW".
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    std::string_view territory;
    // The size check comes first so that the index stays inside the view. In "sr@latin" the
    // language is followed by '@', so the territory stays empty.
    if (language.size() < locale.size() && locale[language.size()] == '_') {
        territory = locale.substr(language.size() + 1);
        territory = territory.substr(0, territory.find_first_of(".@"));
    }
    for (const LanguageCode& entry : kLanguageCodes) {
        if (!EqualsIgnoringCase(language, entry.code)) {
            continue;
        }
        // The table knows only plain Chinese, so the script is settled here: "zh_CN" becomes
        // simplified and "zh_HK" traditional, while a bare "zh" falls through to plain Chinese.
        // For other languages the territory is ignored, so "pt_BR" is simply Portuguese.
        if (entry.language == SystemLanguage::Chinese) {
            if (WritesSimplifiedChinese(territory)) {
                return SystemLanguage::ChineseSimplified;
            }
            if (WritesTraditionalChinese(territory)) {
                return SystemLanguage::ChineseTraditional;
            }
        }
        return entry.language;
    }
    // "C", "POSIX" and codes we have no member for.
    return SystemLanguage::English;
}

// Maps an unset variable to an empty view, which the detection below treats as not set; building a
// view from a null pointer would be undefined.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

// Takes the values as arguments and reads no environment itself, so its result depends on them
// alone.
SystemLanguage DetectDeviceLanguage(std::string_view lcAll, std::string_view lcMessages,
                                    std::string_view lang) {
    // The first variable that is set decides, even when it names no language we know.
    for (const std::string_view locale : {lcAll, lcMessages, lang}) {
        // With LC_ALL "C" and LANG "de_DE.UTF-8" the answer is English, because "C" is set and
        // ends the search before LANG is reached.
        if (!locale.empty()) {
            return LanguageOfLocale(locale);
        }
    }
    return SystemLanguage::English;
}

SystemLanguage DetectDeviceLanguage() {
    // The argument order is the precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG.
    return DetectDeviceLanguage(Environment("LC_ALL"), Environment("LC_MESSAGES"),
                                Environment("LANG"));
}

}  // namespace engine
