#pragma once
// The callbacks of one full-screen format (interstitial or rewarded). Raised on the main thread,
// in this order for one ad: loaded, shown, impression, [completed], closed.

#include <string_view>

#include "engine/core/Event.h"
#include "engine/sdk/AdError.h"
#include "engine/sdk/AdImpression.h"

namespace engine::sdk {

struct FullScreenAdEvents {
    Event<> OnLoaded;
    Event<AdError> OnFailedToLoad;
    Event<> OnShown;
    Event<std::string_view> OnFailedToShow;  // the error's message
    Event<> OnClicked;
    Event<> OnClosed;
    Event<const AdImpression&> OnImpression;
    Event<> OnCompleted;  // rewarded only: watched to the end, the reward is earned
};

}  // namespace engine::sdk
