#include "host/worker_pool.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace pelo {

namespace {

// Set on the pool's workers and on a caller while its job runs: a band
// that asks for bands of its own gets them on its own thread.
thread_local bool InsideBandJob = false;

// Workers kept for the life of the program. Starting and joining a thread
// for every band of every call costs more than the bands of a short job.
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
  void Run(std::size_t count, std::size_t band, const HostBandBody& body) {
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
    InsideBandJob = true;
    body(0, std::min(count, band));
    InsideBandJob = false;
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return pending_ == 0; });
    body_ = nullptr;
  }

 private:
  void Work() {
    InsideBandJob = true;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || (body_ != nullptr && next_ < bands_); });
      if (stop_) return;
      const std::size_t first = next_++ * band_;
      const std::size_t end = std::min(count_, first + band_);
      const HostBandBody& body = *body_;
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
  const HostBandBody* body_ = nullptr;
  std::size_t count_ = 0, band_ = 1, bands_ = 0, next_ = 0, pending_ = 0;
  bool stop_ = false;
};

}  // namespace

void HostRunInBands(std::size_t count, std::size_t band, const HostBandBody& body) {
  if (count == 0) return;
  if (band == 0 || band >= count || InsideBandJob) {
    body(0, count);
    return;
  }
  // The pool lives as long as the process: the system's threads are
  // started once and joined at its end.
  static WorkerPool pool;
  pool.Run(count, band, body);
}

}  // namespace pelo
