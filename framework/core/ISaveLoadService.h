#pragma once
// The face of the save/load service that the container sees: after set-up every service is
// handed to it, and before removal taken back; it keeps those that take part in saving.
//
// ISaveLoadService<> is this face. ISaveLoadService<TProgressData>, the face the game's services
// look up, derives from it and is defined with the save/load service (framework/persistence).

#include "framework/core/INorixService.h"

namespace norix {

template <class TProgressData = void>
class ISaveLoadService;

template <>
class ISaveLoadService<void> : public virtual INorixService {
public:
    virtual void AddToSavedList(IService& saveable) = 0;
    virtual void RemoveFromSavedList(IService& saveable) = 0;
};

}  // namespace norix
