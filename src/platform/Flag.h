#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace velmor {

/// A boolean that one thread can wait on while another changes it. False at first.
class Flag {
public:
    void Set(bool value) {
        const std::lock_guard lock(fLock);
        fValue = value;
        fChanged.notify_all();
    }

    const std::atomic<bool>& Get() const { return fValue; }

    /// Waits until the flag has the value. False if the time ran out first.
    bool WaitFor(bool value, std::chrono::milliseconds timeout) {
        std::unique_lock lock(fLock);
        return fChanged.wait_for(lock, timeout, [&] { return fValue == value; });
    }

private:
    std::mutex fLock;
    std::condition_variable fChanged;
    std::atomic<bool> fValue = false;
};

}  // namespace velmor
