#pragma once
// Levels of detail of one model: each level is an object (with its meshes below it) shown alone,
// chosen by the model's height on screen as a fraction of the screen's height. Level i is shown
// while that fraction is at least `screenHeights[i]`; below the last one nothing is shown. Windowed
// runs choose for the main camera after every frame's updates; headless runs keep level 0.

#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"

namespace engine {

class Camera;

class LodGroup final : public Behaviour {
public:
    static constexpr int kCulled = -1;

    void Awake() override;
    void LateUpdate() override;

    // The level shown now, or kCulled.
    int CurrentLevel() const { return _current; }
    std::size_t LevelCount() const { return _levels.size(); }
    // Shows `level` alone (kCulled hides every level).
    void SetLevel(int level);
    // The model's height on `camera`'s screen as a fraction of the screen's height.
    float RelativeHeight(const Camera& camera) const;
    // Chooses the level for `camera` and shows it.
    void SelectFor(const Camera& camera);
    // The first level whose threshold `relativeHeight` reaches, else kCulled.
    static int SelectLevel(float relativeHeight, std::span<const float> screenHeights);

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("levels", _levels);
        v("screenHeights", _screenHeights);
        v("size", _size);
    }

private:
    std::vector<Ref<GameObject>> _levels;
    std::vector<float> _screenHeights;
    float _size = 1.0f;  // the model's largest extent in metres, before the object's scale
    int _current = 0;
};

}  // namespace engine
