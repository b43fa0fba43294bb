#pragma once
// The local ad network as the game reaches it: builds the one mediation manager from
// Assets/Sdk/ads.json, draws its house ads on a top-most canvas, and advances it every frame on
// the engine's unscaled clock (ads keep their pace while the game is paused or slowed).

#include <memory>

#include "engine/sdk/AdManager.h"
#include "engine/sdk/AdNetworkConfig.h"
#include "engine/sdk/IAdView.h"
#include "engine/sdk/IHouseAdTexts.h"

namespace engine::sdk {

class AdNetwork {
public:
    AdNetwork();
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // The first call builds the manager, from the file or from `config`; later calls answer
    // the same manager.
    AdManager& BuildManager();
    AdManager& BuildManager(AdNetworkConfig config);
    AdManager* Manager() const { return _manager.get(); }
    IAdView* View() const { return _view.get(); }

    void Tick(double now);

    // The game's words for the house ads (see IHouseAdTexts); null goes back to the creatives'
    // own texts.
    void SetTexts(std::unique_ptr<IHouseAdTexts> texts);

private:
    std::unique_ptr<IHouseAdTexts> _texts;  // before the view, which reads it
    std::unique_ptr<IAdView> _view;
    std::unique_ptr<AdManager> _manager;
};

}  // namespace engine::sdk
