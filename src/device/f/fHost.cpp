#include "device/f/fHost.h"

#include "core/ProgramLog.h"
#include "device/f/ConsoleCapture.h"
#include "device/transport/fSemaphore.h"
#include "device/transport/fTransport.h"

namespace velmor {
namespace {

std::unique_ptr<Semaphore> gUILock;
std::mutex gUILockReplacement;  // An interrupt can come at any time, also while gUILock is being replaced.

}  // namespace

Flag gUIOnline;

void CreateUILock() {
    const std::lock_guard replacing(gUILockReplacement);
    gUILock = f_sem_create(1);
}

void TakeUILock(uint32_t timeoutMs) {
    f_sem_wait(gUILock, timeoutMs);
}

void ReleaseUILock() {
    f_sem_post(gUILock);
}

void ui_online() {
    TakeUILock();
    LogMessage("ui_online...");
    gUIOnline.Set(true);
    ReleaseUILock();
}

void ui_offline() {
    LogMessage("ui_offline...");
    gUIOnline.Set(false);
    f_stop();  // A device that comes back gets a new reader thread, from NotifyDeviceReconnect or a new programmer.
}

void ui_console(int channel, const char* text, int length) {
    AppendConsoleCapture(channel, text, length);
}

void ui_shutdown() {
    const std::lock_guard noReplacing(gUILockReplacement);
    TakeUILock();
    LogMessage("ui_shutdown...");
    f_stop();
    ReleaseUILock();
}

}  // namespace velmor
