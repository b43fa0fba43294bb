/*
 * Checks how the device language is worked out from the locale variables LC_ALL, LC_MESSAGES and
 * LANG. DetectDeviceLanguage with three arguments is a plain mapping that the first two tests
 * drive from tables. The form without arguments reads the process environment, so its test saves
 * the three variables, changes them and puts them back. In both forms the first variable that is
 * set decides, and a locale that is not recognised gives English.
 */
#include "engine/platform/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

TEST(DeviceLanguage, LocaleNamesMapToLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage expected;
    };
    // Encoding and modifier suffixes are ignored and letter case does not matter. The region
    // counts for Chinese, where CN and SG give Simplified, TW and HK give Traditional and a bare
    // "zh" stays general. Several codes may share one language, as "nb" and "nn" do. The language
    // part has to match whole: "rus" is not read as "ru", and "_RU" has no language part at all.
    const Case cases[] = {
        {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"uk", SystemLanguage::Ukrainian},
        {"be_BY", SystemLanguage::Belarusian},
        {"en_US.UTF-8", SystemLanguage::English},
        {"de_DE@euro", SystemLanguage::German},
        {"fr.UTF-8", SystemLanguage::French},
        {"pt_BR", SystemLanguage::Portuguese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"nn_NO", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"hr_HR", SystemLanguage::SerboCroatian},
        {"he_IL", SystemLanguage::Hebrew},
        {"iw_IL", SystemLanguage::Hebrew},
        {"eu_ES", SystemLanguage::Basque},
        {"fo_FO", SystemLanguage::Faroese},
        {"vi_VN", SystemLanguage::Vietnamese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"RU_ru", SystemLanguage::Russian},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"xx_YY", SystemLanguage::English},
        {"rus", SystemLanguage::English},
        {"_RU", SystemLanguage::English},
    };
    for (const Case& c : cases) {
        // The locale goes in as LANG with the two stronger variables empty, so that nothing
        // overrides it.
        EXPECT_EQ(DetectDeviceLanguage("", "", c.locale), c.expected)
            << c.locale << " read as " << EnumToString(DetectDeviceLanguage("", "", c.locale));
    }
}

TEST(DeviceLanguage, FirstSetVariableDecides) {
    struct Case {
        const char* what;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage expected;
    };
    // A variable that is set decides even when its value is "C" or unknown. The result is then
    // English, and the weaker variables are not consulted.
    const Case cases[] = {
        {"LC_ALL over the others", "ja_JP.UTF-8", "ko_KR", "ru_RU", SystemLanguage::Japanese},
        {"LC_MESSAGES over LANG", "", "ko_KR.UTF-8", "ru_RU", SystemLanguage::Korean},
        {"LANG alone", "", "", "pl_PL.UTF-8", SystemLanguage::Polish},
        {"C in LC_ALL hides LANG", "C", "", "ru_RU.UTF-8", SystemLanguage::English},
        {"unknown LC_MESSAGES hides LANG", "", "xx", "ru_RU", SystemLanguage::English},
        {"nothing set", "", "", "", SystemLanguage::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectDeviceLanguage(c.lcAll, c.lcMessages, c.lang), c.expected) << c.what;
    }
}

TEST(DeviceLanguage, ReadsTheProcessEnvironment) {
    struct Saved {
        const char* name;
        // Stays empty for a variable that was not set, so that restoring removes it instead of
        // leaving an empty one behind.
        std::optional<std::string> value;
    };
    Saved saved[] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
    for (Saved& s : saved) {
        if (const char* value = std::getenv(s.name)) {
            // Copied before the first change, because setenv and unsetenv may invalidate the
            // pointer.
            s.value = value;
        }
    }
    // LC_ALL has to go first, since a value inherited from the shell would win over LANG.
    unsetenv("LC_ALL");
    setenv("LC_MESSAGES", "", 1);
    setenv("LANG", "tr_TR.UTF-8", 1);
    const SystemLanguage fromLang = DetectDeviceLanguage();
    // LANG stays Turkish here, so a Ukrainian answer shows both that LC_ALL wins and that the
    // environment is read again on each call.
    setenv("LC_ALL", "uk_UA.UTF-8", 1);
    const SystemLanguage fromLcAll = DetectDeviceLanguage();
    // Both answers are already held in locals, so the environment is restored before anything is
    // checked.
    for (const Saved& s : saved) {
        if (s.value) {
            setenv(s.name, s.value->c_str(), 1);
        } else {
            unsetenv(s.name);
        }
    }
    EXPECT_EQ(fromLang, SystemLanguage::Turkish) << "an empty LC_MESSAGES counts as unset";
    EXPECT_EQ(fromLcAll, SystemLanguage::Ukrainian);
}

}  // namespace
}  // namespace engine
