/*
 * Creates the ad manager and its canvas view together on the first request, and passes ticks on
 * once they exist.
 */
#include "engine/sdk/AdNetwork.h"

#include "engine/core/Time.h"
#include "engine/sdk/CanvasAdView.h"
#include "engine/sdk/SdkConfigFile.h"

namespace engine::sdk {

AdNetwork::AdNetwork() = default;

AdNetwork::~AdNetwork() {
    _manager.reset();  // before the view it draws on
    _view.reset();
}

AdManager& AdNetwork::BuildManager() {
    if (_manager) {
        return *_manager;
    }
    // Reached only while no manager exists, so a later call does not read the file again.
    return BuildManager(ReadSdkConfig<AdNetworkConfig>(SdkConfigPath("ads.json")));
}

AdManager& AdNetwork::BuildManager(AdNetworkConfig config) {
    if (!_manager) {
        auto view = std::make_unique<CanvasAdView>();
        view->SetTexts(_texts.get());
        _manager = std::make_unique<AdManager>(std::move(config), Time::UnscaledTime(), view.get());
        view->Attach(*_manager);
        _view = std::move(view);
    }
    return *_manager;
}

void AdNetwork::SetTexts(std::unique_ptr<IHouseAdTexts> texts) {
    // The view gets the new texts before the assignment below destroys the old ones; with no view
    // yet, BuildManager hands them over later.
    if (auto* canvas = dynamic_cast<CanvasAdView*>(_view.get())) {
        canvas->SetTexts(texts.get());
    }
    _texts = std::move(texts);
}

void AdNetwork::Tick(double now) {
    if (_manager) {
        _manager->Tick(now);
    }
}

}  // namespace engine::sdk
