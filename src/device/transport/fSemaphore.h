#pragma once

#include <memory>

#include "platform/Semaphore.h"

// Semaphores that report by return value, as the rest of the f transport does. One that could not be created is
// never taken, and posting it does nothing.

namespace velmor {

/// Null when it cannot be created.
inline std::unique_ptr<Semaphore> f_sem_create(int initialCount) {
    try {
        return std::make_unique<Semaphore>(initialCount);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

/// 0 when a count was taken within the time, else -1. A time of 0 does not wait.
inline int f_sem_wait(const std::unique_ptr<Semaphore>& semaphore, uint32_t timeoutMs) {
    return semaphore && semaphore->WaitFor(std::chrono::milliseconds(timeoutMs)) ? 0 : -1;
}

inline void f_sem_post(const std::unique_ptr<Semaphore>& semaphore) {
    if (semaphore) {
        semaphore->Post();
    }
}

}  // namespace velmor
