/*
 * Checks who may hold the lock on a data folder, within one process, between processes and in a
 * folder that cannot be written. Each DataFolderLock tries for the lock when it is built and
 * reports the outcome through GetState; destroying it, or the end of its process, lets the lock
 * go. The file sortie.lock stays on disk after that, so its presence alone does not mean that the
 * folder is taken.
 */
#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include "tests/support/AsReader.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using State = DataFolderLock::State;

TEST(DataFolderLock, OneHolderAtATimeAndTheNextAfterItGoes) {
    testing::TempDir folder;
    // Held by pointer so that it can be let go in the middle of the test.
    auto first = std::make_unique<DataFolderLock>(folder.Path());
    EXPECT_EQ(first->GetState(), State::Held);
    EXPECT_EQ(DataFolderLock(folder.Path()).GetState(), State::HeldElsewhere)
        << "a second holder on the same folder is refused";
    testing::TempDir other;
    EXPECT_EQ(DataFolderLock(other.Path()).GetState(), State::Held)
        << "another folder is another lock";
    first.reset();
    EXPECT_TRUE(std::filesystem::exists(folder / "sortie.lock")) << "the file stays";
    EXPECT_EQ(DataFolderLock(folder.Path()).GetState(), State::Held)
        << "a released lock lets the next run in";
}

// However the holder ends, its lock is gone with it; while it lives, nobody else gets in.
TEST(DataFolderLock, LockOfAProcessThatEndedNeverBlocksTheNextStart) {
    // 0 stands for a process that ends by itself through _exit.
    for (const int ending : {SIGKILL, SIGTERM, 0}) {
        testing::TempDir folder;
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t holder = fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            // The child must leave through _exit or a signal; returning would run the rest of the
            // tests a second time in the copy.
            const DataFolderLock lock(folder.Path());
            const char state = lock.GetState() == State::Held ? 'h' : 'x';
            (void)!write(ready[1], &state, 1);
            if (ending == 0) {
                _exit(0);  // no destructor runs
            }
            // Keeps the lock held until the parent's signal arrives.
            pause();
            _exit(0);
        }
        // With the parent's write end closed, a child that dies early makes the read return 0
        // instead of waiting for ever.
        close(ready[1]);
        char state = 0;
        // Waits until the child has tried for the lock, so the next check cannot run too soon.
        ASSERT_EQ(read(ready[0], &state, 1), 1);
        close(ready[0]);
        EXPECT_EQ(state, 'h');
        // A child that exits by itself may already be gone, so only the signalled ones are sure to
        // hold the lock still.
        if (ending != 0) {
            EXPECT_EQ(DataFolderLock(folder.Path()).GetState(), State::HeldElsewhere);
            kill(holder, ending);
        }
        // The kernel frees the lock as the process ends; without this wait the new attempt could
        // come before that.
        waitpid(holder, nullptr, 0);
        EXPECT_EQ(DataFolderLock(folder.Path()).GetState(), State::Held)
            << "after the holder ended by signal " << ending;
    }
}

TEST(DataFolderLock, ReadOnlyFolderLocksThroughItsFileOrGoesUnlocked) {
    struct Case {
        const char* what;
        bool lockFileExists;
        State expected;
    };
    const Case cases[] = {
        {"a lock file left by an earlier run", true, State::Held},
        {"no lock file and none can be made", false, State::Unavailable},
    };
    using P = std::filesystem::perms;
    for (const Case& c : cases) {
        testing::TempDir folder;
        if (c.lockFileExists) {
            // Makes the file and releases it at the end of this block, leaving an unheld file
            // behind.
            DataFolderLock earlier(folder.Path());
            std::filesystem::permissions(folder / "sortie.lock",
                                         P::owner_read | P::group_read | P::others_read);
        }
        // Read and enter only: existing files can be opened, but no new one can be made.
        std::filesystem::permissions(folder.Path(), P::owner_read | P::owner_exec | P::group_read |
                                                        P::group_exec | P::others_read |
                                                        P::others_exec);
        const std::string verdict = testing::AsReader([&]() -> std::string {
            const DataFolderLock lock(folder.Path());
            return lock.GetState() == c.expected ? "" : "another state";
        });
        EXPECT_EQ(verdict, "") << c.what;
        // Gives write access back so that the folder's contents can be deleted.
        std::filesystem::permissions(folder.Path(), P::all);
    }
}

}  // namespace
}  // namespace engine
