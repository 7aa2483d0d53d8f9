#include "platform/Interrupt.h"

#include <semaphore.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace velmor {
namespace {

sem_t gWakeWatcher;  // A POSIX semaphore, because posting one is among the few things that a signal handler may do.
std::atomic<bool> gInterrupted = false;

void OnSignal(int) {
    const int savedErrno = errno;
    gInterrupted = true;
    sem_post(&gWakeWatcher);
    errno = savedErrno;
}

void Watch(void (*cleanUp)()) {
    while (sem_wait(&gWakeWatcher) != 0) {
    }
    if (gInterrupted) {
        cleanUp();
        std::fflush(stdout);
        std::_Exit(0);  // Not exit: the other threads are still using what static destructors would take away.
    }
}

class Watcher {
public:
    explicit Watcher(void (*cleanUp)()) {
        sem_init(&gWakeWatcher, 0, 0);
        fThread = std::thread(Watch, cleanUp);
    }

    ~Watcher() {
        sem_post(&gWakeWatcher);
        fThread.join();
    }

private:
    std::thread fThread;
};

}  // namespace

void ExitOnInterrupt(void (*cleanUp)()) {
    static const Watcher watcher(cleanUp);

    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace velmor
