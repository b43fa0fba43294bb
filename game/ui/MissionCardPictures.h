#pragma once
// Brings the battlefield pictures of the mission cards up to date before the menu shows: the
// scenes of the mission order whose picture is missing or older than their content are
// photographed behind the loading curtain, over a few frames; the rest is read from the cache.
// Without a renderer (headless) nothing is photographed and the cards keep their pictures.

#include <functional>
#include <string>
#include <vector>

#include "game/core/IMissionService.h"

namespace game {

class MissionCardPictures {
public:
    MissionCardPictures() = delete;

    // The scenes of the missions in `mission`'s order, once each.
    static std::vector<std::string> Scenes(const IMissionService& mission);
    // Runs `done` once every picture is current: at once when nothing needs taking, else after
    // the photographer's frames.
    static void Prepare(const IMissionService* mission, std::function<void()> done);
};

}  // namespace game
