#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace molstruct::io {

// Runs jobs on worker threads and hands their results to a consumer in the order in which the
// jobs were submitted. At most maxInFlight jobs are submitted and not yet consumed, so memory
// stays bounded however many jobs pass through. With no workers, each job is done and consumed
// on the submitting thread.
//
// work(job, worker) runs on worker thread number worker (0 with no workers); consume(result)
// runs on one consumer thread at a time. Jobs are numbered from 0 in the order of Submit.
template <typename Job, typename Result>
class OrderedPipeline {
  public:
    using Work = std::function<Result(Job&, int worker)>;
    using Consume = std::function<void(Result&)>;

    OrderedPipeline(int workers, std::size_t maxInFlight, Work work, Consume consume)
        : m_work(std::move(work)),
          m_consume(std::move(consume)),
          m_slots(maxInFlight < 1 ? 1 : maxInFlight) {
        if (workers <= 0) {
            return;
        }
        for (int i = 0; i < workers; ++i) {
            m_workers.emplace_back([this, i] { WorkerLoop(i); });
        }
        m_consumer = std::thread([this] { ConsumerLoop(); });
    }

    ~OrderedPipeline() { Finish(); }
    OrderedPipeline(const OrderedPipeline&) = delete;
    OrderedPipeline& operator=(const OrderedPipeline&) = delete;

    // Hands over a job; waits while maxInFlight jobs are in flight.
    void Submit(Job job) {
        if (m_workers.empty()) {
            Result result = m_work(job, 0);
            m_consume(result);
            return;
        }
        std::unique_lock lock(m_mutex);
        m_spaceFree.wait(lock, [this] { return m_submitted - m_consumed < m_slots.size(); });
        m_jobs.push_back(Pending{m_submitted++, std::move(job)});
        m_jobReady.notify_one();
    }

    // Waits until the results of all jobs before job number sequence have been consumed: from
    // then on, work on that job may do what its consumer would do, in order. Returns at once
    // with no workers, where every earlier job has been consumed already.
    void WaitForTurn(std::uint64_t sequence) {
        if (m_workers.empty()) {
            return;
        }
        std::unique_lock lock(m_mutex);
        m_turn.wait(lock, [this, sequence] { return m_consumed >= sequence; });
    }

    // Waits until every submitted job has been consumed, then stops the threads.
    void Finish() {
        if (m_workers.empty()) {
            return;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_jobReady.notify_all();
        m_resultReady.notify_all();
        for (std::thread& worker : m_workers) {
            worker.join();
        }
        m_consumer.join();
        m_workers.clear();
    }

  private:
    struct Pending {
        std::uint64_t sequence;
        Job job;
    };

    void WorkerLoop(int worker) {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_jobReady.wait(lock, [this] { return !m_jobs.empty() || m_closing; });
            if (m_jobs.empty()) {
                return;
            }
            Pending pending = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            Result result = m_work(pending.job, worker);
            lock.lock();
            m_slots[pending.sequence % m_slots.size()].emplace(std::move(result));
            if (pending.sequence == m_consumed) {
                m_resultReady.notify_one();
            }
        }
    }

    void ConsumerLoop() {
        for (;;) {
            std::unique_lock lock(m_mutex);
            std::optional<Result>* slot = nullptr;
            m_resultReady.wait(lock, [this, &slot] {
                slot = &m_slots[m_consumed % m_slots.size()];
                return slot->has_value() || (m_closing && m_consumed == m_submitted);
            });
            if (!slot->has_value()) {
                return;
            }
            Result result = std::move(**slot);
            slot->reset();
            lock.unlock();
            m_consume(result);
            lock.lock();
            ++m_consumed;
            m_spaceFree.notify_one();
            m_turn.notify_all();
        }
    }

    Work m_work;
    Consume m_consume;
    std::mutex m_mutex;
    std::condition_variable m_jobReady;
    std::condition_variable m_resultReady;
    std::condition_variable m_spaceFree;
    std::condition_variable m_turn;
    std::deque<Pending> m_jobs;
    std::vector<std::optional<Result>> m_slots;
    std::uint64_t m_submitted = 0;
    std::uint64_t m_consumed = 0;
    bool m_closing = false;
    std::vector<std::thread> m_workers;
    std::thread m_consumer;
};

}  // namespace molstruct::io
