#include "framework/sdk/LocalizedHouseAdTexts.h"

#include "framework/core/SingleService.h"
#include "framework/services/ILocalizationService.h"

namespace norix {

std::string LocalizedHouseAdTexts::Text(std::string_view key, std::string_view fallback) const {
    // Asked quietly: a game without translations shows the creatives as written.
    ILocalizationService* localization = SingleService<ILocalizationService>::Instance();
    if (localization == nullptr) {
        return std::string(fallback);
    }
    std::string text = localization->GetTranslation(key);
    // A missing key reads as the key in quotes; the creative's own words are better than that.
    if (text.size() == key.size() + 2 && text.front() == '\'' && text.back() == '\'' &&
        text.compare(1, key.size(), key) == 0) {
        return std::string(fallback);
    }
    return text;
}

}  // namespace norix
