#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
    : _file(folder / "sortie.lock") {
    // A lock file that cannot be written is still locked through a read-only descriptor.
    _descriptor = open(_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_descriptor < 0) {
        _descriptor = open(_file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (_descriptor < 0) {
        return;
    }
    int result = 0;
    do {
        result = flock(_descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        _state = State::Held;
        return;
    }
    _state = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
    close(_descriptor);
    _descriptor = -1;
}

DataFolderLock::~DataFolderLock() {
    if (_descriptor >= 0) {
        close(_descriptor);  // drops the lock; the file stays for the next run
    }
}

}  // namespace engine
