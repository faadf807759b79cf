#include "relief/relief_parallel.h"
#include "relief/relief_slot_state.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace pelo {

namespace {

using Body = std::function<void(std::size_t first, std::size_t end)>;

// Set on the pool's workers and on a caller while its job runs: a band
// that asks for bands of its own gets them on its own thread.
thread_local bool tInsideJob = false;

// Workers kept for the life of the program. Starting and joining a thread
// for every band of every call cost as much as the bands of a mesh group.
class WorkerPool {
 public:
  ~WorkerPool() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  // The bands of [0, count) of the given width; band 0 on the calling
  // thread, the others on whichever workers take them.
  void Run(std::size_t count, std::size_t band, const Body& body) {
    const std::lock_guard<std::mutex> job(jobMutex_);
    const std::size_t bands = (count + band - 1) / band;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      while (threads_.size() < bands - 1) threads_.emplace_back([this] { Work(); });
      body_ = &body;
      count_ = count;
      band_ = band;
      bands_ = bands;
      next_ = 1;
      pending_ = bands - 1;
    }
    wake_.notify_all();
    tInsideJob = true;
    body(0, std::min(count, band));
    tInsideJob = false;
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return pending_ == 0; });
    body_ = nullptr;
  }

 private:
  void Work() {
    tInsideJob = true;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || (body_ != nullptr && next_ < bands_); });
      if (stop_) return;
      const std::size_t first = next_++ * band_;
      const std::size_t end = std::min(count_, first + band_);
      const Body& body = *body_;
      lock.unlock();
      body(first, end);
      lock.lock();
      if (--pending_ == 0) done_.notify_one();
    }
  }

  std::mutex jobMutex_;  // one job at a time
  std::mutex mutex_;     // the fields below
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const Body* body_ = nullptr;
  std::size_t count_ = 0, band_ = 1, bands_ = 0, next_ = 0, pending_ = 0;
  bool stop_ = false;
};

}  // namespace

void ReliefParallelFor(std::size_t count, const Body& body) {
  if (count == 0) return;
  unsigned threads = ReliefWorkerThreads;
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, count));
  if (threads <= 1 || tInsideJob) {
    body(0, count);
    return;
  }
  static WorkerPool pool;
  pool.Run(count, (count + threads - 1) / threads, body);
}

}  // namespace pelo
