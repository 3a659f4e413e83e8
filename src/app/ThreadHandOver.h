#pragma once
// Work handed to another thread through Qt's own queues (a thread pool's task
// list, a future's result). Qt here is not built with ThreadSanitizer, so the
// checker cannot see the order those queues' locks give, and takes a task
// reading what its starter wrote for a race. handOver(key) and takeOver(key)
// tell it: everything a thread did before handOver(key) is seen by the thread
// that calls takeOver(key) afterwards. Outside ThreadSanitizer builds they are
// nothing.
//
// The helpers below put both calls in place:
// - startOnPool() starts a task on a pool; the task sees what its starter did
//   before starting it;
// - runOnPool() is QtConcurrent::run for work whose result is read on
//   another thread: the task sees its start, and the thread that handles the
//   future's result sees what the task did;
// - postTo() is QMetaObject::invokeMethod with a function, from any thread:
//   the function sees what its poster did before posting it.
// Every event Qt delivers takes the hand-overs of posted work (see
// detail::postedHandOver below), as Qt's own event queues order them.
#include <QFuture>
#include <QMetaObject>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace lumora {

inline void handOver([[maybe_unused]] const void *key)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void *>(key));
#endif
}

inline void takeOver([[maybe_unused]] const void *key)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void *>(key));
#endif
}

// The copies Qt's own templates make of a task or a posted function are made
// after the hand-over; the checker is told not to record them (it sees the
// data they copy as written before the hand-over).
class UnrecordedCopies {
public:
    UnrecordedCopies()
    {
#if defined(__SANITIZE_THREAD__)
        __tsan_ignore_thread_begin();
#endif
    }
    ~UnrecordedCopies()
    {
#if defined(__SANITIZE_THREAD__)
        __tsan_ignore_thread_end();
#endif
    }
    UnrecordedCopies(const UnrecordedCopies &) = delete;
    UnrecordedCopies &operator=(const UnrecordedCopies &) = delete;
};

namespace detail {

// The key of posted work: a thread posting an event hands over on it, every
// delivered event takes it over.
inline char postedHandOver;

#if defined(__SANITIZE_THREAD__)
inline bool takePostedHandOver(void **)
{
    takeOver(&postedHandOver);
    return false; // the event is delivered as usual
}
inline const bool postedHandOverWatched
    = QInternal::registerCallback(QInternal::EventNotifyCallback, takePostedHandOver);
#endif

inline void handOverPosted()
{
#if defined(__SANITIZE_THREAD__)
    (void)postedHandOverWatched;
#endif
    handOver(&postedHandOver);
}

// The key of every pool's hand-over: a pool's own lock orders all its tasks
// with all starts the same way.
inline char poolHandOver;

// A pool task that takes the hand-over before it reads anything of its own.
template <class Task> class HandedOverTask : public QRunnable {
public:
    explicit HandedOverTask(Task task) : m_task(std::move(task)) { }
    void run() override
    {
        takeOver(&poolHandOver);
        m_task();
    }

private:
    Task m_task;
};
} // namespace detail

// For pool tasks of a QRunnable class of their own: the starter calls
// handOverToPool() before QThreadPool::start, the task's run() calls
// takeOverInPool() before anything else.
inline void handOverToPool()
{
    handOver(&detail::poolHandOver);
}
inline void takeOverInPool()
{
    takeOver(&detail::poolHandOver);
}

template <class Task> void startOnPool(QThreadPool &pool, Task task)
{
    // The task object is made before the hand-over, so that the task reads
    // nothing its starter wrote after it.
    QRunnable *run = new detail::HandedOverTask<Task>(std::move(task));
    handOver(&detail::poolHandOver);
    pool.start(run);
}

// Runs `work` on `pool` (the global pool when null) and returns its future;
// an exception of `work` is carried by the future, as with QtConcurrent::run.
template <class Work> auto runOnPool(QThreadPool *pool, Work work) -> QFuture<std::invoke_result_t<Work &>>
{
    using Result = std::invoke_result_t<Work &>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    startOnPool(pool ? *pool : *QThreadPool::globalInstance(), [promise, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
            } else {
                Result result = work();
                UnrecordedCopies copies;
                promise->addResult(std::move(result));
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        // The future's watchers hear of the end through posted events.
        detail::handOverPosted();
        promise->finish();
    });
    return future;
}

template <class Work> auto runOnPool(Work work)
{
    return runOnPool(nullptr, std::move(work));
}

// QMetaObject::invokeMethod(context, function, type). A blocking call also
// hands back: the poster sees what the function did.
template <class Function>
void postTo(QObject *context, Function function, Qt::ConnectionType type = Qt::QueuedConnection)
{
    if (type == Qt::BlockingQueuedConnection) {
        auto call = [&function] {
            function();
            handOver(&detail::postedHandOver);
        };
        detail::handOverPosted();
        {
            UnrecordedCopies copies;
            QMetaObject::invokeMethod(context, call, type);
        }
        takeOver(&detail::postedHandOver);
        return;
    }
    detail::handOverPosted();
    UnrecordedCopies copies;
    QMetaObject::invokeMethod(context, std::move(function), type);
}

} // namespace lumora
