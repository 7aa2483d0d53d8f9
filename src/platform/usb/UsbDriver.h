#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmor {

enum class TransferStatus {
    kDone,
    kTimedOut,
    kGone,        ///< The device has left the bus.
    kNotStarted,  ///< The system refused the request.
    kFailed,      ///< The request ended in an error, or was aborted.
    kWaitFailed,  ///< The system could not wait for the request, which was therefore cancelled.
};

struct TransferResult {
    static TransferResult Done(size_t length) { return {TransferStatus::kDone, static_cast<int>(length), 0}; }
    static TransferResult Failure(TransferStatus status, int error) { return {status, 0, error}; }

    TransferStatus fStatus;
    int fLength;  ///< The bytes moved, when done.
    int fError;   ///< The errno value, when not.
};

/// When a transfer gives up. UsbDeadline::max() is never.
using UsbDeadline = std::chrono::steady_clock::time_point;

/// An open device. One read, one write and any number of the other calls may run at the same time. No transfer
/// touches its buffer after it has returned.
class UsbDevice {
public:
    virtual ~UsbDevice() = default;

    /// Data that arrives while the read is being given up is returned, never dropped. A packet that does not fit the
    /// buffer is a failure.
    virtual TransferResult Read(std::span<uint8_t> buffer, UsbDeadline deadline) = 0;
    virtual TransferResult Write(std::span<const uint8_t> data, UsbDeadline deadline) = 0;

    /// Causes no traffic on the bus.
    virtual bool IsPresent() = 0;

    /// Makes the transfers under way fail promptly, and all later ones too.
    virtual void Abort() = 0;
};

class UsbDriver {
public:
    virtual ~UsbDriver() = default;

    /// The paths of the present devices, sorted; nothing when the bus cannot be asked. Disturbs no device.
    virtual std::optional<std::vector<std::string>> ListDevices() = 0;

    /// Opens a listed device. On failure gives null and sets `error` to an errno value: ENODEV for a device that has
    /// left since, ENXIO for one without a pair of bulk endpoints.
    virtual std::unique_ptr<UsbDevice> Open(const std::string& path, int& error) = 0;
};

std::unique_ptr<UsbDriver> CreateLibusbDriver();
std::unique_ptr<UsbDriver> CreateVirtualBusDriver(std::string folder);

/// The virtual bus when the environment variable TARROW_VIRTUAL_BUS names a folder, else real hardware.
std::unique_ptr<UsbDriver> CreateUsbDriver();

}  // namespace velmor
