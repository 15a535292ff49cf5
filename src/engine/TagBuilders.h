#pragma once
// Threads that build index tags ahead of their first use, so that no window waits for one.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class TagBuilders {
public:
    // `threads` 0: one per core of the machine. The threads start with the first job.
    explicit TagBuilders(unsigned threads = 0);
    // Drops the jobs that have not started and waits for those that have.
    ~TagBuilders();
    TagBuilders(const TagBuilders&) = delete;
    TagBuilders& operator=(const TagBuilders&) = delete;

    // Jobs start in the order they are posted.
    void post(std::function<void()> job);
    unsigned threads() const { return m_size; }

private:
    void work();

    unsigned m_size;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::size_t m_idle = 0;   // threads waiting for a job
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace engine
