#pragma once
// One running game per data folder: an exclusive lock on "<folder>/sortie.lock", held while the
// object lives. The system drops it when the process ends, however it ends, so a run that was
// killed never blocks the next start.

#include <filesystem>

namespace engine {

class DataFolderLock {
public:
    enum class State {
        Held,           // this run owns the folder
        HeldElsewhere,  // another running game holds it
        Unavailable,    // no lock file can be made or opened (a read-only folder): not locked
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State GetState() const { return _state; }
    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    int _descriptor = -1;
    State _state = State::Unavailable;
};

}  // namespace engine
