/*
 * Runs jobs on a few worker threads fed from two queues, one for jobs a caller waits on and one
 * for jobs given ahead. A single pool, built at first use, starts its threads with the first job.
 * A job is queued under the mutex, run with it released, then counted off so that WaitIdle can
 * return.
 */
#include "engine/media/DecodePool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class Pool {
  public:
    // Queued jobs still run before the threads end: a worker returns only once both queues are
    // empty, and stopping_ overrides a hold.
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }

    void Submit(std::function<void()> job, bool ahead) {
        {
            std::lock_guard lock(mutex_);
            if (workers_.empty()) {
                // The main thread keeps one core; decoding takes up to four of the rest.
                const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
                // With 8 cores this gives 4 workers, with 3 it gives 2. An unknown core count is
                // reported as 0, raised to 2 above, and gives 1.
                const unsigned count = std::clamp(cores - 1, 1u, 4u);
                for (unsigned i = 0; i < count; ++i)
                    workers_.emplace_back([this] { Work(); });
            }
            (ahead ? aheadJobs_ : jobs_).push_back(std::move(job));
            // Counts queued and running jobs alike, so an empty queue alone does not satisfy
            // WaitIdle.
            ++unfinished_;
        }
        wake_.notify_one();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return unfinished_ == 0; });
    }

  private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] {
                return stopping_ || (!held_ && (!jobs_.empty() || !aheadJobs_.empty()));
            });
            // Chosen anew for each job, so one from Submit overtakes all waiting ahead jobs but
            // does not interrupt a running one.
            std::deque<std::function<void()>>& queue = !jobs_.empty() ? jobs_ : aheadJobs_;
            if (queue.empty()) return;  // stopping, and nothing left
            std::function<void()> job = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            job();
            lock.lock();
            if (--unfinished_ == 0) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_, aheadJobs_;
    std::vector<std::thread> workers_;
    int unfinished_ = 0;
    bool stopping_ = false, held_ = false;

  public:
    void Hold(bool held) {
        {
            std::lock_guard lock(mutex_);
            held_ = held;
        }
        wake_.notify_all();
    }
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

namespace DecodePool {

void Submit(std::function<void()> job) {
    ThePool().Submit(std::move(job), false);
}

void SubmitAhead(std::function<void()> job) {
    ThePool().Submit(std::move(job), true);
}

void WaitIdle() {
    ThePool().WaitIdle();
}

void Hold(bool held) {
    ThePool().Hold(held);
}

}  // namespace DecodePool
