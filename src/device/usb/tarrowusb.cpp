#include "device/usb/tarrowusb.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <shared_mutex>

#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/Immortal.h"
#include "platform/usb/UsbDriver.h"

namespace velmor {
namespace {

constexpr int kMaxDevices = 20;

// Without a limit, a device that is present but has stopped listening would hold the writing thread for good.
constexpr std::chrono::seconds kWriteTimeout(10);

std::atomic<bool> gDebugLogEnabled = true;

__attribute__((format(printf, 1, 2))) void DebugLogPrintf(const char* format, ...) {
    if (!gDebugLogEnabled) {
        return;
    }
    std::array<char, 1024> text{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    WriteDebugOutput(FormatLinePrefix().data(), text.data());
}

std::array<char, 512> LastErrorText(int error) {
    std::array<char, 256> scratch{};
    std::array<char, 512> text{};
    std::snprintf(text.data(), text.size(), "#%d: %s", error, strerror_r(error, scratch.data(), scratch.size()));
    return text;
}

// Handles are serial numbers rather than addresses or descriptors, which the system would reuse at once.
uintptr_t NumberOf(TarrowHandle handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

struct Slot {
    uintptr_t fHandle = 0;  // 0 while the slot is free.
    std::unique_ptr<UsbDevice> fDevice;
    std::shared_mutex fInUse;  // Shared by the calls that are using fDevice; closing waits for them.
};

struct DeviceTable {
    int FindHandleIndex(TarrowHandle handle) const {
        for (int index = 0; handle != nullptr && index < kMaxDevices; ++index) {
            if (fSlots[index].fHandle == NumberOf(handle)) {
                return index;
            }
        }
        return -1;
    }

    std::mutex fLock;  // Taken before any fInUse, and not held while a transfer waits.
    std::array<Slot, kMaxDevices> fSlots;
    uintptr_t fLastHandle = 0;
};

DeviceTable& TheTable() {
    static Immortal<DeviceTable> table;
    return *table;
}

// Runs `use` on the handle's device, which stays alive meanwhile. Nothing for a handle that is not open.
template <typename Use>
auto WithDevice(TarrowHandle handle, Use use) -> std::optional<std::invoke_result_t<Use, UsbDevice&>> {
    DeviceTable& table = TheTable();
    std::unique_lock tableLock(table.fLock);
    const int index = table.FindHandleIndex(handle);
    if (index < 0) {
        return std::nullopt;
    }
    Slot& slot = table.fSlots[index];
    const std::shared_lock inUse(slot.fInUse);
    tableLock.unlock();
    return use(*slot.fDevice);
}

template <typename Result>
Result Fail(Result result, int error) {
    errno = error;
    return result;
}

// No exception may reach a C caller. Running out of memory is the only one there can be.
template <typename Result, typename Body>
Result Guarded(Result failure, Body body) noexcept {
    try {
        return body();
    } catch (const std::exception&) {
        return Fail(failure, ENOMEM);
    }
}

std::vector<std::string> GetDevicePaths(UsbDriver& driver) {
    auto paths = driver.ListDevices();
    if (!paths) {
        DebugLogPrintf("SetupDiGetClassDevs error\n");
        return {};
    }
    return std::move(*paths);
}

std::optional<std::string> GetDevicePath(UsbDriver& driver, int index) {
    const auto paths = GetDevicePaths(driver);
    return index < std::ssize(paths) ? std::optional(paths[index]) : std::nullopt;
}

TarrowHandle Open(int index) {
    if (index < 0 || index >= kMaxDevices) {
        DebugLogPrintf("index %d beyond max: %d\n", index, kMaxDevices);
        return Fail(nullptr, -1);
    }
    DeviceTable& table = TheTable();
    const std::lock_guard lock(table.fLock);
    Slot& slot = table.fSlots[index];
    if (slot.fHandle != 0) {
        DebugLogPrintf("index %d already open\n", index);
        return Fail(nullptr, -1);
    }
    const auto driver = CreateUsbDriver();
    const auto path = GetDevicePath(*driver, index);
    if (!path) {
        return Fail(nullptr, ENODEV);
    }

    DebugLogPrintf("Opening index %d with path %s\n", index, path->c_str());
    DebugLogPrintf("Attempting to open file at path: %s\n", path->c_str());
    int error = 0;
    slot.fDevice = driver->Open(*path, error);
    slot.fHandle = slot.fDevice ? ++table.fLastHandle : 0;
    DebugLogPrintf("CreateFile result handle: 0x%" PRIxPTR ", err: %d\n", slot.fHandle, error);
    if (!slot.fDevice) {
        DebugLogPrintf("Error opening device: %d\n", error);
        return Fail(nullptr, error);
    }
    DebugLogPrintf("opened tarrow handle 0x%" PRIxPTR " at index %d\n", slot.fHandle, index);
    return reinterpret_cast<TarrowHandle>(slot.fHandle);  // NOLINT(performance-no-int-to-ptr): never dereferenced
}

void Close(TarrowHandle handle) noexcept {
    DebugLogPrintf("CloseTarrow: Closing handle: 0x%" PRIxPTR "\n", NumberOf(handle));
    if (handle == nullptr) {
        return;
    }
    DeviceTable& table = TheTable();
    const std::lock_guard lock(table.fLock);
    const int index = table.FindHandleIndex(handle);
    DebugLogPrintf("Handle 0x%" PRIxPTR " was at index %d\n", NumberOf(handle), index);
    if (index < 0) {
        return;
    }
    Slot& slot = table.fSlots[index];
    slot.fDevice->Abort();
    const std::lock_guard unused(slot.fInUse);
    slot.fDevice.reset();
    slot.fHandle = 0;
}

int Test(TarrowHandle handle) {
    const auto present = WithDevice(handle, [](UsbDevice& device) { return device.IsPresent(); });
    if (!present) {
        return Fail(-1, EBADF);
    }
    return *present ? 0 : Fail(-1, ENODEV);
}

int Read(TarrowHandle handle, void* buffer, uint32_t length, UsbDeadline deadline) {
    const std::span bytes(static_cast<uint8_t*>(buffer), std::min<uint32_t>(length, INT32_MAX));
    const auto result = WithDevice(handle, [&](UsbDevice& device) { return device.Read(bytes, deadline); });
    if (!result) {
        return Fail(-1, EBADF);
    }

    const bool timed = deadline != UsbDeadline::max();
    const int error = result->fError;
    switch (result->fStatus) {
        case TransferStatus::kDone:
            return result->fLength;
        case TransferStatus::kTimedOut:
            DebugLogPrintf("Timeout error on read - cancelling IO\n");
            break;
        case TransferStatus::kGone:
            DebugLogPrintf(timed ? "ReadTarrow: device has disconnected. Closing handle.\n"
                                 : "ReadTarrow: device has disconnected. Cancel IO and close handle.\n");
            Close(handle);
            break;
        case TransferStatus::kNotStarted:
            DebugLogPrintf("ReadFile returned err: %d, 0x%x\n", error, error);
            break;
        case TransferStatus::kFailed:
            DebugLogPrintf("ReadTarrow: GetOverlappedResult err: %d, msg: %s\n", error, LastErrorText(error).data());
            break;
        case TransferStatus::kWaitFailed:
            if (!timed && Test(handle) != 0) {
                DebugLogPrintf("ReadTarrow: device has disconnected after error.\n");
                Close(handle);
            }
            DebugLogPrintf("WaitForSingleObject error: %d msg: %s\n", error, LastErrorText(error).data());
            break;
    }
    DebugLogPrintf("ReadTarrow returning error: %d\n", -1);
    return Fail(-1, error);
}

int Write(TarrowHandle handle, const void* data, uint32_t length) {
    const std::span bytes(static_cast<const uint8_t*>(data), std::min<uint32_t>(length, INT32_MAX));
    const UsbDeadline deadline = std::chrono::steady_clock::now() + kWriteTimeout;
    const auto result = WithDevice(handle, [&](UsbDevice& device) { return device.Write(bytes, deadline); });
    if (!result) {
        return Fail(-1, EBADF);
    }

    const int error = result->fError;
    switch (result->fStatus) {
        case TransferStatus::kDone:
            return result->fLength;
        case TransferStatus::kTimedOut:
            DebugLogPrintf("Timeout error on write - cancelling IO\n");
            break;
        case TransferStatus::kGone:
        case TransferStatus::kNotStarted:
            DebugLogPrintf("WriteTarrow: Got a real error back from WriteFile: %d\n", error);
            break;
        case TransferStatus::kWaitFailed:
            DebugLogPrintf("Write error: %d\n", error);
            break;
        case TransferStatus::kFailed:
            break;
    }
    // An error code that equals the length would read as success.
    if (result->fStatus == TransferStatus::kTimedOut || error == std::ssize(bytes)) {
        DebugLogPrintf("WriteTarrow returning error: %d\n", -1);
        return Fail(-1, error);
    }
    return Fail(error, error);
}

}  // namespace
}  // namespace velmor

using namespace velmor;

int CountTarrows() {
    return Guarded(0,
                   [] { return std::min(static_cast<int>(GetDevicePaths(*CreateUsbDriver()).size()), kMaxDevices); });
}

TarrowHandle OpenTarrow(int index) {
    return Guarded(TarrowHandle{}, [&] { return Open(index); });
}

void CloseTarrow(TarrowHandle handle) {
    Close(handle);
}

int TestTarrowHandle(TarrowHandle handle) {
    return Guarded(-1, [&] { return Test(handle); });
}

int ReadTarrow(TarrowHandle handle, void* buffer, uint32_t length) {
    return Guarded(-1, [&] { return Read(handle, buffer, length, UsbDeadline::max()); });
}

int ReadTarrowWithTimeout(TarrowHandle handle, void* buffer, uint32_t length, uint32_t timeoutMs) {
    const UsbDeadline deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    return Guarded(-1, [&] { return Read(handle, buffer, length, deadline); });
}

int WriteTarrow(TarrowHandle handle, const void* data, uint32_t length) {
    return Guarded(-1, [&] { return Write(handle, data, length); });
}

void EnableDebugLog() {
    gDebugLogEnabled = true;
}

void DisableDebugLog() {
    gDebugLogEnabled = false;
}
