#pragma once
// Gives every scene that has loaded its UI camera and canvas, and opens windows by identifier
// under that canvas. Windows are not remembered: each closes itself, and all of a scene's
// windows go with the scene.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/IFactoryService.h"
#include "framework/core/ServiceBase.h"
#include "game/core/IUIService.h"
#include "game/ui/Toast.h"
#include "game/ui/UICamera.h"
#include "game/ui/UICanvas.h"
#include "game/ui/UISettings.h"
#include "game/ui/WindowStaticData.h"

namespace game {

class UIService final : public norix::ServiceBase, public IUIService {
public:
    // Loads the settings and the window catalogue; a repeated identifier throws.
    UIService();

    void Inject() override;
    void CheckSettings() override;

    void UISceneSetup() override;
    void CreateWindow(WindowId id, std::function<void()> action) override;
    void ShowToast(std::string_view key, std::span<const norix::FormatArg> args) override;

private:
    const WindowStaticData* GetStaticData(WindowId id);
    // The template at a resources path, or null without a line.
    static const engine::GameObject* FindTemplate(const std::string& path);
    void CheckTemplate(const char* field, const std::string& path);
    bool IsDebug() const { return _settings->Debug; }

    const std::string _sourceSettings = "Services/UISettings";
    const std::string _sourceWindows = "Services/WindowStaticData";
    // Without the asset its defaults apply: no templates, reported by CheckSettings.
    std::unique_ptr<UISettings> _defaultSettings;
    const UISettings* _settings;
    const std::map<WindowId, const WindowStaticData*> _windows;
    norix::IFactoryService* _factory = nullptr;
    // Of the latest scene; none once that scene is gone.
    engine::Ref<UICamera> _uiCamera;
    engine::Ref<UICanvas> _uiCanvas;
    // Made on the first notice; it keeps itself across scene loads.
    engine::Ref<Toast> _toast;
};

}  // namespace game
