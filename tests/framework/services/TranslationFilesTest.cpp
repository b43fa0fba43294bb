// The game's translation files: both languages carry the same keys with the same placeholders,
// no key twice, and every key the framework looks up itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Resources.h"
#include "framework/services/DateTimeSettings.h"
#include "framework/services/LocalizationSettings.h"
#include "framework/services/SocialId.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::servicestest {
namespace {

using Table = std::map<std::string, std::string>;

// The format items of a text ("{0}", "{1:0.0}"), sorted; escaped braces are no items.
std::vector<std::string> Placeholders(const std::string& text) {
    // Duplicates are kept, so a text that uses an item twice matches only a text that also uses it
    // twice.
    std::vector<std::string> items;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            continue;
        }
        // Steps over the second brace here and lets the loop pass the first, so neither is taken
        // as the start of an item.
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('}', i);
        // An item that is never closed takes the rest of the text, which makes it show up as a
        // difference in the comparison.
        items.push_back(
            text.substr(i, close == std::string::npos ? std::string::npos : close - i + 1));
        i = close == std::string::npos ? text.size() : close;
    }
    // Translations may place the items in another order, so only their contents are compared.
    std::sort(items.begin(), items.end());
    return items;
}

// Repeated keys are added to the caller's list, which lets one list gather them over several
// files.
Table Read(const std::string& resourcesPath, std::vector<std::string>& repeated) {
    const auto file =
        std::filesystem::path(SORTIE_REAL_ASSETS) / "Resources" / (resourcesPath + ".json");
    std::ifstream stream(file);
    EXPECT_TRUE(stream) << file;
    // The last argument turns off exceptions, so a syntax error gives a discarded value that the
    // checks below can report.
    const nlohmann::json json = nlohmann::json::parse(stream, nullptr, false);
    EXPECT_TRUE(json.is_object() && json.contains("Localization")) << file;
    Table table;
    // The expectation above records a failure but doesn't stop, so the function has to leave
    // before reading the missing list.
    if (json.is_discarded() || !json.contains("Localization")) {
        return table;
    }
    for (const auto& entry : json["Localization"]) {
        const std::string key = entry.value("Key", std::string());
        // Emplace keeps the first value and reports false for a key already present, which is how
        // a duplicate is noticed.
        if (!table.emplace(key, entry.value("Value", std::string())).second) {
            repeated.push_back(key);
        }
    }
    return table;
}

class TranslationFilesTest : public ::testing::Test {
protected:
    testing::FrameworkTestEngine _engine{std::filesystem::path(SORTIE_REAL_ASSETS)};
    // Initialised after the engine, whose resources it loads from. The result may be null, so each
    // test asserts it first.
    const LocalizationSettings* _settings =
        engine::Resources::Current().Load<LocalizationSettings>("Norix/LocalizationSettings");
};

TEST_F(TranslationFilesTest, EveryLanguageHasTheKeysAndPlaceholdersOfTheDefaultOne) {
    ASSERT_NE(_settings, nullptr);
    std::vector<std::string> repeated;
    const Table english = Read(_settings->DefaultTextAsset, repeated);
    // With an empty default table the key loop below would pass without checking anything.
    ASSERT_FALSE(english.empty());
    ASSERT_EQ(_settings->TranslationsData.size(), 2u) << "English and Russian are on offer";
    for (const TranslationsData& language : _settings->TranslationsData) {
        const Table other = Read(language.TextAsset, repeated);
        // Looks for keys the other language lacks and for differing placeholders. The loop after
        // it goes the other way and finds keys that only the other language has.
        for (const auto& [key, value] : english) {
            const auto found = other.find(key);
            if (found == other.end()) {
                ADD_FAILURE() << language.TextAsset << " lacks '" << key << "'";
                continue;
            }
            EXPECT_FALSE(found->second.empty()) << language.TextAsset << " '" << key << "'";
            EXPECT_EQ(Placeholders(found->second), Placeholders(value))
                << language.TextAsset << " '" << key << "'";
        }
        for (const auto& [key, value] : other) {
            EXPECT_TRUE(english.count(key) == 1)
                << language.TextAsset << " has '" << key << "' that the default lacks";
        }
    }
    // The message is evaluated only when the check fails, so front is never called on an empty
    // list.
    EXPECT_TRUE(repeated.empty()) << "a repeated key stops the load: " << repeated.front();
}

TEST_F(TranslationFilesTest, TheKeysTheFrameworkLooksUpAreTranslated) {
    ASSERT_NE(_settings, nullptr);
    std::vector<std::string> repeated;
    const Table english = Read(_settings->DefaultTextAsset, repeated);
    // A set, since both label lists may use the same key.
    std::set<std::string> keys;
    const auto* dateTime =
        engine::Resources::Current().Load<DateTimeSettings>("Norix/DateTimeSettings");
    ASSERT_NE(dateTime, nullptr);
    for (const auto* labels : {&dateTime->Short, &dateTime->Average}) {
        EXPECT_EQ(labels->size(), 4u) << "a label for each unit";
        for (const FormatLocalizationData& label : *labels) {
            keys.insert(label.Key);
        }
    }
    // The names of the enum entries are themselves translation keys. None stands for no network
    // and needs no text.
    for (const auto& entry : engine::EnumEntries<SocialId>()) {
        if (entry.value != SocialId::None) {
            keys.insert(std::string(entry.name));
        }
    }
    for (const std::string& key : keys) {
        EXPECT_EQ(english.count(key), 1u) << "'" << key << "' is not translated";
    }
}

TEST(TranslationPlaceholders, ItemsAreFoundWithTheirFormatAndEscapesAreSkipped) {
    // The item {1} comes first in the text but sorts after {0:0.0}. The doubled opening brace is
    // skipped, and closing braces outside an item are ignored.
    EXPECT_EQ(Placeholders("{1} of {0:0.0} {{literal}}"),
              (std::vector<std::string>{"{0:0.0}", "{1}"}));
}

}  // namespace
}  // namespace norix::servicestest
