#pragma once
// The languages a device can report, in a fixed order: the numbers may be stored (preferences,
// saved settings), so a member never changes its place.

#include "engine/core/EnumNames.h"

namespace engine {

enum class SystemLanguage {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

ENGINE_ENUM_NAMES(SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan,
                  Chinese, Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French,
                  German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese,
                  Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian,
                  SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian,
                  Vietnamese, ChineseSimplified, ChineseTraditional, Unknown)

}  // namespace engine
