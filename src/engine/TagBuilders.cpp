/*
 * Runs posted jobs on threads started on demand, up to a fixed number. One mutex guards the queue,
 * the idle count and the stop flag, which post and the destructor change and the workers wait on.
 */
#include "engine/TagBuilders.h"

#include <algorithm>

namespace engine {

TagBuilders::TagBuilders(unsigned threads)
    : m_size(threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency()))
{
}

TagBuilders::~TagBuilders()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void TagBuilders::post(std::function<void()> job)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
        // With one idle thread and two queued jobs, 1 < 2 starts another thread.
        if (m_idle < m_jobs.size() && m_threads.size() < m_size)
            m_threads.emplace_back([this] { work(); });
    }
    m_wake.notify_one();
}

void TagBuilders::work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            ++m_idle;
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            --m_idle;
            if (m_stopping)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs unlocked, so others can post meanwhile; an exception leaving the job would end the
        // program.
        job();
    }
}

} // namespace engine
