/*
 * Tests coroutine tasks and the queue that brings their completions back to the main thread. A
 * task's body starts at the call and runs until it awaits something unfinished. A result set on
 * the main thread resumes the awaiter at once, while one set on a worker is queued and delivered
 * by the next drain. The tests therefore join the worker first, check that nothing has moved, then
 * drain and check the outcome. The last group uses queues of its own to test binding, draining and
 * error reports directly.
 */
#include "engine/core/Task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/TaskCompletionSource.h"

namespace engine {
namespace {

// The test thread plays the main thread; leftovers of one test never leak into the next.
class TaskTest : public ::testing::Test {
protected:
    // The main thread is static state, so each test claims the role for the thread it runs on.
    // Drain then runs whatever is still queued, rather than dropping it.
    void SetUp() override {
        MainThread::BindToCurrentThread();
        MainThread::Drain();
    }
    void TearDown() override { MainThread::Drain(); }
};

using MainThreadQueueTest = TaskTest;

// Written by the awaiting coroutine and read by the test. A default thread id stands for no
// thread, so it cannot match the test's own by accident.
struct Probe {
    bool resumed = false;
    std::thread::id thread;
    int value = 0;
    std::string error;
};

// Has no try block, so a failure of the inner task leaves this body too and becomes the failure of
// the returned task.
Task<int> Relay(Task<int> inner) {
    co_return co_await std::move(inner);
}

// Owns the awaited task in its own frame but writes to a probe that must outlive it. Failures
// derived from std::exception are recorded here, so the returned task itself completes without an
// error.
Task<> AwaitAndRecord(Task<int> task, Probe& probe) {
    try {
        probe.value = co_await std::move(task);
    } catch (const std::exception& e) {
        probe.error = e.what();
    }
    // Reached after success and failure alike; error and value tell the two apart.
    probe.resumed = true;
    probe.thread = std::this_thread::get_id();
}

// Lets the body go on on a fresh thread, but only once the test says so, so that the caller's
// frame is never touched by two threads at once.
struct ResumeOnWorker {
    std::thread* worker;
    std::binary_semaphore* go;

    // Never ready, so the body suspends each time and await_suspend gets to hand it to the worker.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> frame) const {
        // Copied so that the thread does not read this awaiter, which lives in the coroutine frame
        // and ends once that frame goes on.
        std::binary_semaphore* gate = go;
        *worker = std::thread([frame, gate] {
            gate->acquire();
            frame.resume();
        });
    }
    void await_resume() const noexcept {}
};

// Everything after the await runs on the worker, including the co_return, so the task completes
// there and its result has to travel through the queue.
Task<int> ComputeOnWorker(std::thread& worker, std::binary_semaphore& go,
                          std::thread::id& bodyThread) {
    co_await ResumeOnWorker{&worker, &go};
    bodyThread = std::this_thread::get_id();
    co_return 7;
}

TEST_F(TaskTest, BodyRunsAtTheCallUntilItFirstWaits) {
    TaskCompletionSource<int> source;
    std::vector<std::string> log;
    // The captures stay in the lambda object, not in the coroutine frame, so this named lambda has
    // to live until its task is finished.
    auto body = [&]() -> Task<int> {
        log.push_back("before");
        int v = co_await source.GetTask();
        log.push_back("after");
        co_return v + 1;
    };
    Task<int> task = body();
    EXPECT_EQ(log, std::vector<std::string>{"before"}) << "eager start, stopped at the wait";
    EXPECT_FALSE(task.IsCompleted());
    // Reading a result too early is an error and does not block until it is there.
    EXPECT_THROW(static_cast<void>(task.Result()), std::logic_error);

    source.SetResult(41);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}))
        << "a result set on the main thread resumes the awaiter inside SetResult";
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 42);
}

TEST_F(TaskTest, WorkerCompletionResumesTheAwaiterOnTheMainThreadAtDrain) {
    TaskCompletionSource<int> source;
    Probe probe;
    Task<> awaiting = AwaitAndRecord(source.GetTask(), probe);

    // The source is captured by copy, and the copies share one state: setting the result here
    // completes the task taken from the original.
    std::thread worker([source] { source.SetResult(5); });
    // Joining first makes the checks below certain: the worker is done, and only the drain is
    // still to come.
    worker.join();
    EXPECT_FALSE(probe.resumed) << "the continuation must wait for the main thread's drain";
    EXPECT_FALSE(source.GetTask().IsCompleted()) << "completion is delivered by the drain";
    // The completion is a single job; the awaiter is resumed as part of it.
    EXPECT_EQ(MainThread::Queue().PendingCount(), 1u);

    MainThread::Drain();
    EXPECT_TRUE(probe.resumed);
    EXPECT_EQ(probe.thread, std::this_thread::get_id());
    EXPECT_EQ(probe.value, 5);
    EXPECT_TRUE(awaiting.IsCompleted());
}

TEST_F(TaskTest, WorkerCompletionRunsCallbacksOnTheMainThreadAtDrain) {
    TaskCompletionSource<> source;
    std::thread::id callbackThread;
    int calls = 0;
    source.GetTask().OnCompleted([&] {
        ++calls;
        callbackThread = std::this_thread::get_id();
    });

    std::thread worker([source] { source.SetResult(); });
    worker.join();
    // The callback was registered on the main thread, but the worker's SetResult must not call it
    // there and then.
    EXPECT_EQ(calls, 0);
    MainThread::Drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
}

TEST_F(TaskTest, BodyFinishingOnAWorkerHandsItsResultBackThroughTheQueue) {
    std::thread worker;
    std::binary_semaphore go(0);
    std::thread::id bodyThread;
    Probe probe;
    Task<> awaiting = AwaitAndRecord(ComputeOnWorker(worker, go, bodyThread), probe);

    // Opened only after the awaiting coroutine has suspended and control is back here, so the
    // worker has the frame to itself.
    go.release();
    worker.join();
    EXPECT_NE(bodyThread, std::this_thread::get_id()) << "the body really ran elsewhere";
    EXPECT_FALSE(probe.resumed);

    MainThread::Drain();
    EXPECT_TRUE(probe.resumed);
    EXPECT_EQ(probe.thread, std::this_thread::get_id());
    EXPECT_EQ(probe.value, 7);
}

TEST_F(TaskTest, ExceptionsTravelUpThroughEveryAwait) {
    TaskCompletionSource<int> source;
    // Two relays deep, so the exception has to be stored and rethrown once for each level before
    // it shows in the outer result.
    Task<int> relayed = Relay(Relay(source.GetTask()));

    source.SetException(std::make_exception_ptr(std::runtime_error("fetch failed")));
    // No drain is needed, because the exception was set on the main thread.
    ASSERT_TRUE(relayed.IsCompleted());
    try {
        static_cast<void>(relayed.Result());
        ADD_FAILURE() << "Result of a failed task must rethrow";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "fetch failed");
    }
}

TEST_F(TaskTest, AwaitRethrowsWhatTheAwaitedBodyThrew) {
    auto failing = []() -> Task<int> {
        // The awaited task is already finished, so the body goes straight on and throws during the
        // call. The exception must end up in the returned task and not escape from the call
        // itself.
        co_await CompletedTask();
        throw std::runtime_error("bad record");
    };
    Probe probe;
    Task<> awaiting = AwaitAndRecord(failing(), probe);
    EXPECT_TRUE(probe.resumed);
    EXPECT_EQ(probe.error, "bad record");
    EXPECT_NO_THROW(awaiting.Result()) << "the awaiter caught it, so it did not fail itself";

    // The same path with the failure set on a worker, where it reaches the awaiter only at the
    // drain.
    TaskCompletionSource<int> source;
    Probe viaWorker;
    Task<> second = AwaitAndRecord(source.GetTask(), viaWorker);
    std::thread worker(
        [source] { source.SetException(std::make_exception_ptr(std::runtime_error("offline"))); });
    worker.join();
    MainThread::Drain();
    EXPECT_EQ(viaWorker.error, "offline");
}

TEST_F(TaskTest, ChainedTasksPassTheirValuesAlong) {
    TaskCompletionSource<int> source;
    auto twice = [](Task<int> inner) -> Task<int> { co_return 2 * co_await std::move(inner); };
    auto describe = [](Task<int> inner) -> Task<std::string> {
        int v = co_await std::move(inner);
        co_return "score " + std::to_string(v);
    };
    // Completes from the inside out: 10 becomes 20, then 40, then "score 40".
    Task<std::string> chain = describe(twice(twice(source.GetTask())));
    EXPECT_FALSE(chain.IsCompleted());

    std::thread worker([source] { source.SetResult(10); });
    worker.join();
    EXPECT_FALSE(chain.IsCompleted());
    // Only the source's completion was queued. Every further step resumes on the main thread and
    // so follows within the same job.
    MainThread::Drain();
    ASSERT_TRUE(chain.IsCompleted()) << "one drain completes the whole chain";
    EXPECT_EQ(chain.Result(), "score 40");

    Task<std::string> ready = describe(twice(FromResult(3)));
    ASSERT_TRUE(ready.IsCompleted()) << "finished inner tasks never suspend the chain";
    EXPECT_EQ(ready.Result(), "score 6");
}

TEST_F(TaskTest, TaskObjectDroppedBeforeCompletionStillRunsToItsEnd) {
    auto guarded = [](Task<int> inner, std::shared_ptr<int> witness, int& finished) -> Task<> {
        // Moved into a local so that the coroutine frame is the only owner; the weak pointer in
        // the test then tells when the frame is freed.
        std::shared_ptr<int> local = std::move(witness);
        finished = co_await std::move(inner);
    };
    TaskCompletionSource<int> onMain;
    TaskCompletionSource<int> onWorker;
    auto witnessA = std::make_shared<int>(0);
    auto witnessB = std::make_shared<int>(0);
    std::weak_ptr<int> watchA = witnessA;
    std::weak_ptr<int> watchB = witnessB;
    int finishedA = 0;
    int finishedB = 0;
    // The returned task is thrown away at once, while the body is still waiting for its source.
    static_cast<void>(guarded(onMain.GetTask(), std::move(witnessA), finishedA));
    static_cast<void>(guarded(onWorker.GetTask(), std::move(witnessB), finishedB));
    EXPECT_FALSE(watchA.expired()) << "the frame lives on without its Task object";

    onMain.SetResult(1);
    EXPECT_EQ(finishedA, 1);
    EXPECT_TRUE(watchA.expired()) << "the finished frame freed its locals";

    std::thread worker([onWorker] { onWorker.SetResult(2); });
    worker.join();
    // The frame of the second body is freed by this drain, since its completion came from a
    // worker.
    MainThread::Drain();
    EXPECT_EQ(finishedB, 2);
    EXPECT_TRUE(watchB.expired());
}

TEST_F(TaskTest, ObserversSeeCompletionWithoutACoroutine) {
    TaskCompletionSource<int> source;
    Task<int> task = source.GetTask();
    std::vector<std::string> order;
    // Callbacks run in the order they were added, and several may watch one task, unlike awaiters.
    task.OnCompleted([&] { order.push_back("first"); });
    task.OnCompleted([&] { order.push_back("second"); });
    source.SetResult(3);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

    task.OnCompleted([&] { order.push_back("late"); });
    EXPECT_EQ(order.back(), "late") << "a callback on a finished task runs at once";

    EXPECT_TRUE(CompletedTask().IsCompleted());
    EXPECT_EQ(FromResult(std::string("ok")).Result(), "ok");
    // The call only wraps the exception; it is thrown when Result is read.
    EXPECT_THROW(FromException<int>(std::make_exception_ptr(std::out_of_range("x"))).Result(),
                 std::out_of_range);
}

TEST_F(TaskTest, OnlyTheFirstResultOfASourceCounts) {
    TaskCompletionSource<int> source;
    EXPECT_TRUE(source.SetResult(1));
    // Later attempts are refused by the return value, for results and exceptions alike, and leave
    // the first result untouched.
    EXPECT_FALSE(source.SetResult(2));
    EXPECT_FALSE(source.SetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_EQ(source.GetTask().Result(), 1);
}

TEST_F(TaskTest, AbandonedSourceFailsItsTaskAsABrokenPromise) {
    Probe probe;
    Task<int> task;
    Task<> awaiting;
    {
        TaskCompletionSource<int> source;
        task = source.GetTask();
        awaiting = AwaitAndRecord(source.GetTask(), probe);
        // The task fails only when the last copy of the source is gone, which is at the end of
        // this block.
        TaskCompletionSource<int> copy = source;
    }
    // The failure goes through the queue even though the source died on the main thread, so
    // nothing resumes inside its destructor.
    EXPECT_FALSE(probe.resumed);
    MainThread::Drain();
    EXPECT_TRUE(probe.resumed) << "the awaiter is not left waiting for ever";
    try {
        static_cast<void>(task.Result());
        ADD_FAILURE() << "an abandoned task must fail";
    } catch (const std::future_error& e) {
        EXPECT_EQ(e.code(), std::future_errc::broken_promise);
    }
}

TEST_F(TaskTest, SecondConcurrentAwaiterIsRefused) {
    TaskCompletionSource<int> source;
    Task<int> shared = source.GetTask();
    Probe first;
    Probe second;
    // Takes the task by reference so that both bodies await the same object; it must stay alive
    // until they are done.
    auto awaitShared = [](const Task<int>& task, Probe& probe) -> Task<> {
        try {
            probe.value = co_await task;
        } catch (const std::logic_error& e) {
            probe.error = e.what();
        }
    };
    Task<> a = awaitShared(shared, first);
    Task<> b = awaitShared(shared, second);
    EXPECT_FALSE(second.error.empty()) << "two awaiters of one task is a bug, reported at once";
    source.SetResult(9);
    // The refused second awaiter must not disturb the first, which still gets the value.
    EXPECT_EQ(first.value, 9);
    EXPECT_EQ(shared.Result(), 9) << "awaiting an lvalue task leaves its result in place";
}

TEST_F(MainThreadQueueTest, KnowsWhichThreadIsMain) {
    EXPECT_TRUE(MainThread::IsMainThread());
    bool onWorker = true;
    std::thread worker([&] { onWorker = MainThread::IsMainThread(); });
    worker.join();
    EXPECT_FALSE(onWorker);

    MainThreadQueue unbound;
    EXPECT_FALSE(unbound.IsMainThread()) << "no thread is main before one is bound";
}

TEST_F(MainThreadQueueTest, DrainRunsOnlyWhatWasPostedBeforeIt) {
    MainThreadQueue queue;
    queue.BindToCurrentThread();
    std::vector<int> ran;
    // Checks that a drain takes only the jobs present when it begins: the post made inside this
    // job stays for the next drain, so a job that keeps posting cannot hold one drain for ever.
    queue.Post([&] {
        ran.push_back(1);
        queue.Post([&] { ran.push_back(3); });
        EXPECT_EQ(queue.Drain(), 0u) << "a drain inside a job does nothing";
    });
    queue.Post([&] { ran.push_back(2); });

    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    // The job that will append 3 is the one left over.
    EXPECT_EQ(queue.PendingCount(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadQueueTest, PostsFromManyThreadsAllRunOnce) {
    MainThreadQueue queue;
    queue.BindToCurrentThread();
    constexpr int kThreads = 4;
    constexpr int kPostsEach = 500;
    // Plain ints are enough: the workers only post, and the increments run inside the drains on
    // this thread.
    std::vector<int> perThread(kThreads, 0);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&queue, &perThread, t] {
            for (int i = 0; i < kPostsEach; ++i) {
                queue.Post([&perThread, t] { ++perThread[t]; });
            }
        });
    }
    std::size_t ran = 0;
    // Goes on until all 4 * 500 = 2000 jobs are counted; a lost job would keep it from ending, and
    // one run twice would spoil a thread's count.
    while (ran < static_cast<std::size_t>(kThreads * kPostsEach)) {
        ran += queue.Drain();  // drains race with the posts on purpose
        if (ran == 0) {
            std::this_thread::yield();
        }
    }
    for (auto& worker : workers) {
        worker.join();
    }
    // All workers have been joined, so no later post can arrive and an empty queue is final.
    EXPECT_EQ(queue.Drain(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(perThread[t], kPostsEach) << "thread " << t;
    }
}

TEST_F(MainThreadQueueTest, FailingJobIsReportedAndTheRestStillRun) {
    MainThreadQueue queue;
    queue.BindToCurrentThread();
    std::vector<std::string> errors;
    // An exception_ptr cannot be read directly, so the handler rethrows it to get at the message.
    queue.SetErrorHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            errors.push_back(ex.what());
        }
    });
    bool laterRan = false;
    queue.Post([] { throw std::runtime_error("boom"); });
    queue.Post([&] { laterRan = true; });
    // The count covers the jobs taken from the queue, including the one that threw.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(errors, std::vector<std::string>{"boom"});
    EXPECT_TRUE(laterRan);
}

}  // namespace
}  // namespace engine
