#pragma once
// The language the game speaks and the translation of text keys. A key without a translation
// reads as the key in single quotes, so untranslated texts show on screen.

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "framework/core/INorixService.h"
#include "framework/services/FormatArg.h"
#include "framework/services/LanguageId.h"

namespace norix {

class ILocalizationService : public virtual INorixService {
public:
    // Raised after every translation file that loaded completely.
    virtual engine::Event<>& OnLocalizationUpdate() = 0;
    // The stored choice; the device's language until one is stored.
    virtual LanguageId GetLanguage() = 0;
    // Switches to `language`, or to the default one when it has no translation; stores the
    // choice, reloads the table and raises the event (also for the language already in use).
    virtual void SetLanguage(LanguageId language) = 0;
    virtual std::string GetTranslation(std::string_view key) = 0;
    // With the placeholders filled from `args`; a missing key ignores them.
    virtual std::string GetTranslation(std::string_view key, std::span<const FormatArg> args) = 0;
};

}  // namespace norix
