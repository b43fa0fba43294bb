#pragma once
// The face of the save/load service that the game's services look up: the progress record as of
// the last load or save. The container sees its untyped base, ISaveLoadService<>.

#include "framework/core/ISaveLoadService.h"

namespace norix {

template <class TProgressData>
class ISaveLoadService : public virtual ISaveLoadService<> {
public:
    // A copy: a participant's newer state reaches it only at the next save.
    virtual TProgressData GetProgressData() = 0;
};

}  // namespace norix
