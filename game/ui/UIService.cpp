/*
 * Builds a scene's interface from templates and opens windows and notices on it. Inject supplies
 * the factory, UISceneSetup then creates the camera and canvas, and CreateWindow needs that canvas
 * as the parent. Window prefabs are found through static data keyed by WindowId. The toast takes a
 * separate path, with one instance made on first use and then reused.
 */
#include "game/ui/UIService.h"

#include "game/ui/UiSounds.h"

#include <fmt/format.h>

#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/StringExtensions.h"
#include "framework/services/LocalizationExtensions.h"
#include "game/core/StaticDataCatalog.h"
#include "game/ui/IWindow.h"

namespace game {

UIService::UIService()
    : _settings(norix::ResourcesExtensions::LoadResources<UISettings>(_sourceSettings)),
      _windows(StaticDataCatalog::Build(_sourceWindows, &WindowStaticData::WindowId, "WindowId")) {
    // Falls back to an owned default object, so the other methods can read _settings without a
    // null check.
    if (_settings == nullptr) {
        _defaultSettings = std::make_unique<UISettings>();
        _settings = _defaultSettings.get();
    }
}

void UIService::Inject() {
    _factory = GetService<norix::IFactoryService>();
}

void UIService::CheckSettings() {
    CheckTemplate("_UICamera", _settings->_UICamera);
    CheckTemplate("_UICanvas", _settings->_UICanvas);
    CheckTemplate("_Toast", _settings->_Toast);
}

void UIService::CheckTemplate(const char* field, const std::string& path) {
    if (FindTemplate(path) == nullptr) {
        Error(fmt::format("'{}' cannot be null or empty. Correct the settings file '{}'", field,
                          _sourceSettings));
    }
}

// Returns null for an empty path or when no resources are current, so callers need just one check.
const engine::GameObject* UIService::FindTemplate(const std::string& path) {
    if (path.empty() || !engine::Resources::HasCurrent()) {
        return nullptr;
    }
    return engine::Resources::Current().LoadPrefab(path);
}

void UIService::UISceneSetup() {
    const engine::GameObject* cameraTemplate = FindTemplate(_settings->_UICamera);
    const engine::GameObject* canvasTemplate = FindTemplate(_settings->_UICanvas);
    // Both templates are checked before either is created, so a missing one does not leave half an
    // interface behind.
    if (_factory == nullptr || cameraTemplate == nullptr || canvasTemplate == nullptr) {
        return;  // reported by Inject or CheckSettings
    }
    _uiCamera = _factory->Instantiate(*cameraTemplate).GetComponent<UICamera>();
    _uiCanvas = _factory->Instantiate(*canvasTemplate).GetComponent<UICanvas>();
    // The canvas needs the camera to draw through, so the two are joined only when both components
    // were found.
    if (_uiCanvas && _uiCamera) {
        _uiCanvas->Construct(_uiCamera->GetCamera());
    }
    // Added only when the template does not already carry one, which avoids a second UiSounds on
    // the canvas.
    if (UICanvas* canvas = _uiCanvas.Get();
        canvas != nullptr && canvas->GetComponent<UiSounds>() == nullptr) {
        canvas->GetGameObject().AddComponent<UiSounds>();
    }
    Debug("UI scene setup", IsDebug());
}

void UIService::CreateWindow(WindowId id, std::function<void()> action) {
    const WindowStaticData* data = GetStaticData(id);
    if (data == nullptr || _factory == nullptr) {
        return;
    }
    UICanvas* canvas = _uiCanvas.Get();
    if (canvas == nullptr) {
        // Without a canvas the window could not be seen or used.
        Error(fmt::format("No canvas for window '{}': set up the scene's UI first",
                          norix::StringExtensions::ToText(id)));
        return;
    }
    const auto* prefab =
        norix::ResourcesExtensions::LoadResources<engine::GameObject>(data->Prefab);
    if (prefab == nullptr) {
        return;
    }
    engine::GameObject& created = _factory->Instantiate(*prefab, canvas->GetTransform());
    if (IWindow* window = created.GetComponent<IWindow>()) {
        // A given action selects the Construct overload that takes it; an empty one selects the
        // plain overload. A prefab without an IWindow is still created, but nothing is constructed
        // on it.
        if (action) {
            window->Construct(std::move(action));
        } else {
            window->Construct();
        }
    }
    if (IsDebug()) {
        Debug(fmt::format("Window created by '{}'", norix::StringExtensions::ToText(id)));
    }
}

void UIService::ShowToast(std::string_view key, std::span<const norix::FormatArg> args) {
    // The instance is made on the first notice and kept, so later calls go straight to Show and
    // replace the text.
    if (!_toast) {
        const engine::GameObject* toastTemplate = FindTemplate(_settings->_Toast);
        if (toastTemplate == nullptr) {
            return;  // reported by CheckSettings
        }
        // Not through the factory: the notice belongs to no scene.
        engine::GameObject& toast = engine::Instantiate(*toastTemplate);
        // Keeps the notice through a scene change, which would otherwise destroy it with its
        // scene.
        engine::DontDestroyOnLoad(toast);
        _toast = toast.GetComponentInChildren<Toast>(true);
        if (!_toast) {
            return;
        }
    }
    _toast->Show(norix::LocalizationExtensions::ToLocalization(key, args));
    if (IsDebug()) {
        Debug(fmt::format("Toast '{}'", key));
    }
}

const WindowStaticData* UIService::GetStaticData(WindowId id) {
    // An id without an entry is reported as an error and gives null, on which CreateWindow stops.
    const auto found = _windows.find(id);
    if (found != _windows.end()) {
        return found->second;
    }
    Error(fmt::format("Not found static data by '{}'", norix::StringExtensions::ToText(id)));
    return nullptr;
}

}  // namespace game
