#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace velmor {

/// A counting semaphore with no upper limit, whose timed waits run on the steady clock.
class Semaphore {
public:
    explicit Semaphore(int64_t count) : fCount(count) {}

    void Post() {
        {
            const std::lock_guard lock(fLock);
            ++fCount;
        }
        fPosted.notify_one();
    }

    void Wait() {
        std::unique_lock lock(fLock);
        fPosted.wait(lock, [this] { return fCount > 0; });
        --fCount;
    }

    /// False if no count came in time.
    bool WaitFor(std::chrono::milliseconds timeout) {
        std::unique_lock lock(fLock);
        if (timeout.count() > 0) {
            fPosted.wait_for(lock, timeout, [this] { return fCount > 0; });
        }
        if (fCount <= 0) {
            return false;
        }
        --fCount;
        return true;
    }

private:
    std::mutex fLock;
    std::condition_variable fPosted;
    int64_t fCount;
};

}  // namespace velmor
