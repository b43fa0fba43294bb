#pragma once
// Implemented by services whose state is part of the saved progress record. Before every save
// the save/load service hands each participant the record to write its own fields into.

namespace norix {

template <class TProgressData>
class ISavedProgress {
public:
    virtual ~ISavedProgress() = default;

    // Writes the participant's current state into its own fields; leaves the others alone.
    virtual void UpdateProgress(TProgressData& data) = 0;
};

}  // namespace norix
