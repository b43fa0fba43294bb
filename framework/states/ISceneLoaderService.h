#pragma once
// Changes scenes in the background by name, falling back to a default scene that is in the
// build, and lends the application its loading curtain.

#include <functional>
#include <string_view>

#include "framework/core/INorixService.h"
#include "framework/states/ILoadingCurtain.h"

namespace norix {

class ISceneLoaderService : public virtual INorixService {
public:
    // Valid after Init; none when the settings name no curtain template.
    virtual ILoadingCurtain* LoadingCurtain() const = 0;
    // Returns at once; `onLoaded` (may be empty) runs in the frame the load is seen complete.
    // `onFailed` (may be empty) runs instead when neither scene could be loaded, once the error
    // lines are out, so the caller can take the player somewhere that works.
    virtual void LoadSceneAsync(std::string_view sceneName, std::string_view defaultSceneName,
                                std::function<void()> onLoaded = {},
                                std::function<void()> onFailed = {}) = 0;
};

}  // namespace norix
