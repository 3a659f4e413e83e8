#pragma once
// Work handed to another thread through Qt's own queues (a thread pool's task
// list, a future's result). Qt here is not built with ThreadSanitizer, so the
// checker cannot see the order those queues' locks give, and takes a task
// reading what its starter wrote for a race. handOver(key) and takeOver(key)
// tell it: everything a thread did before handOver(key) is seen by the thread
// that calls takeOver(key) afterwards. Outside ThreadSanitizer builds they are
// nothing.
//
// startOnPool() is QThreadPool::start with both calls in place: the task sees
// what its starter did before starting it.
#include <QThreadPool>
#include <utility>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);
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

namespace detail {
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

template <class Task> void startOnPool(QThreadPool &pool, Task task)
{
    // The task object is made before the hand-over, so that the task reads
    // nothing its starter wrote after it.
    QRunnable *run = new detail::HandedOverTask<Task>(std::move(task));
    handOver(&detail::poolHandOver);
    pool.start(run);
}

} // namespace lumora
