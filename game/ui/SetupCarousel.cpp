/*
 * Shows one named choice and passes button presses to its owner. It holds no list or index: a
 * press only runs the stored callback, and the texts change when UpdateText is called with another
 * name.
 */
#include "game/ui/SetupCarousel.h"

#include <string>
#include <utility>

#include "framework/services/LocalizationExtensions.h"
#include "game/core/Constants.h"

namespace game {

void SetupCarousel::Construct(std::function<void()> prevAction, std::function<void()> nextAction,
                              std::string_view name) {
    _prevAction = std::move(prevAction);
    _nextAction = std::move(nextAction);
    UpdateText(name);
}

void SetupCarousel::PrevClick() {
    if (_prevAction) {
        _prevAction();
    }
}

void SetupCarousel::NextClick() {
    if (_nextAction) {
        _nextAction();
    }
}

void SetupCarousel::UpdateText(std::string_view name) {
    using norix::LocalizationExtensions;
    if (engine::ui::Text* label = _name.Get()) {
        label->SetText(LocalizationExtensions::ToLocalization(name));
    }
    // The description's key is the name plus the suffix, so one name yields both texts.
    if (engine::ui::Text* description = _description.Get()) {
        std::string key(name);
        key += Constants::DescriptionSuffix;
        description->SetText(LocalizationExtensions::ToLocalization(std::string_view(key)));
    }
}

}  // namespace game
