// Real hardware, through libusb. TARROW_VENDOR_ID and TARROW_PRODUCT_ID come from the build.

#include <libusb.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>

#include "platform/usb/UsbDriver.h"

namespace velmor {
namespace {

using std::chrono::microseconds;
using std::chrono::steady_clock;

// A waiting transfer tests this often that its device is still there.
constexpr microseconds kWaitSlice = std::chrono::milliseconds(250);

template <auto kRelease>
struct Releaser {
    template <typename T>
    void operator()(T* object) const {
        kRelease(object);
    }
};
using DeviceReference = std::unique_ptr<libusb_device, Releaser<libusb_unref_device>>;
using DeviceHandle = std::unique_ptr<libusb_device_handle, Releaser<libusb_close>>;
using Configuration = std::unique_ptr<libusb_config_descriptor, Releaser<libusb_free_config_descriptor>>;
using Transfer = std::unique_ptr<libusb_transfer, Releaser<libusb_free_transfer>>;

int ToErrno(int libusbError) {
    switch (libusbError) {
        case LIBUSB_ERROR_ACCESS:
            return EACCES;
        case LIBUSB_ERROR_BUSY:
            return EBUSY;
        case LIBUSB_ERROR_NO_DEVICE:
            return ENODEV;
        case LIBUSB_ERROR_NO_MEM:
            return ENOMEM;
        default:
            return EIO;
    }
}

// Null on a machine without a USB bus. Never released: a thread may still be reading while the process exits.
libusb_context* TheContext() {
    static std::mutex lock;
    static libusb_context* context = nullptr;
    const std::lock_guard guard(lock);
    if (context == nullptr && libusb_init(&context) != 0) {
        context = nullptr;
    }
    return context;
}

struct BulkInterface {
    int fNumber = 0;
    uint8_t fInEndpoint = 0;
    uint8_t fOutEndpoint = 0;
};

// The first interface that has a bulk endpoint in each direction. Without one, `error` says why.
std::optional<BulkInterface> FindBulkInterface(libusb_device& device, int& error) {
    libusb_config_descriptor* active = nullptr;
    if (const int result = libusb_get_active_config_descriptor(&device, &active); result != 0) {
        error = ToErrno(result);
        return std::nullopt;
    }
    const Configuration configuration(active);
    for (const libusb_interface& interface : std::span(active->interface, active->bNumInterfaces)) {
        if (interface.num_altsetting == 0) {
            continue;
        }
        const libusb_interface_descriptor& setting = interface.altsetting[0];
        BulkInterface found{setting.bInterfaceNumber};
        for (const libusb_endpoint_descriptor& endpoint : std::span(setting.endpoint, setting.bNumEndpoints)) {
            uint8_t& address =
                (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN) ? found.fInEndpoint : found.fOutEndpoint;
            if (address == 0 && (endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) == LIBUSB_TRANSFER_TYPE_BULK) {
                address = endpoint.bEndpointAddress;
            }
        }
        if (found.fInEndpoint != 0 && found.fOutEndpoint != 0) {
            return found;
        }
    }
    error = ENXIO;
    return std::nullopt;
}

class LibusbDevice final : public UsbDevice {
public:
    LibusbDevice(DeviceHandle handle, const BulkInterface& claimed)
        : fHandle(std::move(handle)),
          fInterface(claimed.fNumber),
          fIn(claimed.fInEndpoint),
          fOut(claimed.fOutEndpoint) {}

    ~LibusbDevice() override { libusb_release_interface(fHandle.get(), fInterface); }

    TransferResult Read(std::span<uint8_t> buffer, UsbDeadline deadline) override {
        return Run(fIn, buffer, 1, deadline);
    }

    TransferResult Write(std::span<const uint8_t> data, UsbDeadline deadline) override {
        // libusb has one buffer type for both directions; it does not change what it sends.
        return Run(fOut, {const_cast<uint8_t*>(data.data()), data.size()}, std::max<size_t>(data.size(), 1), deadline);
    }

    // The kernel answers this question by itself, and refuses it once the device has gone.
    bool IsPresent() override {
        return libusb_kernel_driver_active(fHandle.get(), fInterface) != LIBUSB_ERROR_NO_DEVICE;
    }

    void Abort() override {
        const std::lock_guard lock(fLock);
        fAborted = true;
        for (Pipe* pipe : {&fIn, &fOut}) {
            if (!pipe->IsIdle()) {
                libusb_cancel_transfer(pipe->fTransfer.get());
            }
        }
    }

private:
    // One direction, with the request that all its transfers reuse.
    struct Pipe {
        explicit Pipe(uint8_t endpoint) : fEndpoint(endpoint), fTransfer(libusb_alloc_transfer(0)) {
            if (!fTransfer) {
                throw std::bad_alloc();
            }
        }

        bool IsIdle() { return std::atomic_ref(fIdle) != 0; }
        void SetIdle(bool idle) { std::atomic_ref(fIdle).store(idle ? 1 : 0); }

        uint8_t fEndpoint;
        Transfer fTransfer;
        int fIdle = 1;  // A plain int because libusb watches it. Set by whichever thread handles libusb's events.
    };

    static void LIBUSB_CALL OnFinished(libusb_transfer* transfer) {
        static_cast<Pipe*>(transfer->user_data)->SetIdle(true);
    }

    // A transfer that was given up still counts as done if it had moved `enough` bytes before it ended.
    TransferResult Run(Pipe& pipe, std::span<uint8_t> bytes, size_t enough, UsbDeadline deadline) {
        if (const auto refusal = Submit(pipe, bytes)) {
            return *refusal;
        }
        const auto givenUp = Await(pipe, deadline);
        if (givenUp) {
            libusb_cancel_transfer(pipe.fTransfer.get());
            while (!pipe.IsIdle()) {
                libusb_handle_events_completed(fContext, &pipe.fIdle);
            }
        }

        const auto moved = static_cast<size_t>(pipe.fTransfer->actual_length);
        switch (pipe.fTransfer->status) {
            case LIBUSB_TRANSFER_COMPLETED:
                return TransferResult::Done(moved);
            case LIBUSB_TRANSFER_CANCELLED:
                return moved >= enough ? TransferResult::Done(moved)
                                       : givenUp.value_or(TransferResult::Failure(TransferStatus::kFailed, ECANCELED));
            case LIBUSB_TRANSFER_NO_DEVICE:
                return TransferResult::Failure(TransferStatus::kGone, ENODEV);
            case LIBUSB_TRANSFER_OVERFLOW:
                return TransferResult::Failure(TransferStatus::kFailed, EOVERFLOW);
            case LIBUSB_TRANSFER_STALL:
                libusb_clear_halt(fHandle.get(), pipe.fEndpoint);  // The halt would outlast even a reopening.
                return FailedOrGone(EPIPE);
            default:
                return FailedOrGone(EIO);
        }
    }

    // A pulled cable often shows first as an error on the wire.
    TransferResult FailedOrGone(int error) {
        return IsPresent() ? TransferResult::Failure(TransferStatus::kFailed, error)
                           : TransferResult::Failure(TransferStatus::kGone, ENODEV);
    }

    // Nothing when the transfer is under way; otherwise why it is not.
    std::optional<TransferResult> Submit(Pipe& pipe, std::span<uint8_t> bytes) {
        const std::lock_guard lock(fLock);
        if (fAborted) {
            return TransferResult::Failure(TransferStatus::kFailed, ECANCELED);
        }
        libusb_fill_bulk_transfer(pipe.fTransfer.get(), fHandle.get(), pipe.fEndpoint, bytes.data(),
                                  static_cast<int>(bytes.size()), OnFinished, &pipe, 0);
        pipe.SetIdle(false);
        const int error = libusb_submit_transfer(pipe.fTransfer.get());
        if (error == 0) {
            return std::nullopt;
        }
        pipe.SetIdle(true);
        const auto status = error == LIBUSB_ERROR_NO_DEVICE ? TransferStatus::kGone : TransferStatus::kNotStarted;
        return TransferResult::Failure(status, ToErrno(error));
    }

    // Nothing when the transfer has finished; otherwise why it must be given up.
    std::optional<TransferResult> Await(Pipe& pipe, UsbDeadline deadline) {
        while (true) {
            const auto left = std::chrono::ceil<microseconds>(deadline - steady_clock::now());
            timeval slice{0, std::clamp(left, microseconds(0), kWaitSlice).count()};
            const int error = libusb_handle_events_timeout_completed(fContext, &slice, &pipe.fIdle);
            if (pipe.IsIdle()) {
                return std::nullopt;
            }
            if (!IsPresent()) {
                return TransferResult::Failure(TransferStatus::kGone, ENODEV);
            }
            if (error != 0 && error != LIBUSB_ERROR_INTERRUPTED) {
                return TransferResult::Failure(TransferStatus::kWaitFailed, ToErrno(error));
            }
            if (steady_clock::now() >= deadline) {
                return TransferResult::Failure(TransferStatus::kTimedOut, ETIMEDOUT);
            }
        }
    }

    libusb_context* fContext = TheContext();
    DeviceHandle fHandle;
    int fInterface;
    Pipe fIn;
    Pipe fOut;
    std::mutex fLock;  // Orders submitting against Abort, and guards fAborted.
    bool fAborted = false;
};

// The present devices that have our ids, by path.
std::optional<std::map<std::string, DeviceReference>> FindDevices() {
    libusb_context* context = TheContext();
    libusb_device** list = nullptr;
    const ssize_t count = context != nullptr ? libusb_get_device_list(context, &list) : -1;
    if (count < 0) {
        return std::nullopt;
    }
    const auto release = [](libusb_device** all) { libusb_free_device_list(all, 1); };
    const std::unique_ptr<libusb_device*, decltype(release)> owner(list, release);

    std::map<std::string, DeviceReference> devices;
    for (libusb_device* device : std::span(list, count)) {
        libusb_device_descriptor descriptor{};
        if (libusb_get_device_descriptor(device, &descriptor) == 0 && descriptor.idVendor == TARROW_VENDOR_ID &&
            descriptor.idProduct == TARROW_PRODUCT_ID) {
            std::array<char, 32> path{};
            std::snprintf(path.data(), path.size(), "/dev/bus/usb/%03d/%03d", libusb_get_bus_number(device),
                          libusb_get_device_address(device));
            devices[path.data()].reset(libusb_ref_device(device));
        }
    }
    return devices;
}

class LibusbDriver final : public UsbDriver {
public:
    std::optional<std::vector<std::string>> ListDevices() override {
        const auto devices = FindDevices();
        if (!devices) {
            return std::nullopt;
        }
        std::vector<std::string> paths;
        for (const auto& entry : *devices) {
            paths.push_back(entry.first);
        }
        return paths;
    }

    std::unique_ptr<UsbDevice> Open(const std::string& path, int& error) override {
        const auto devices = FindDevices();
        if (!devices || !devices->contains(path)) {
            error = ENODEV;
            return nullptr;
        }
        libusb_device& device = *devices->at(path);
        const auto interface = FindBulkInterface(device, error);
        if (!interface) {
            return nullptr;
        }

        libusb_device_handle* opened = nullptr;
        int result = libusb_open(&device, &opened);
        DeviceHandle handle(opened);
        if (result == 0) {
            libusb_set_auto_detach_kernel_driver(opened, 1);
            result = libusb_claim_interface(opened, interface->fNumber);
        }
        if (result != 0) {
            error = ToErrno(result);
            return nullptr;
        }
        return std::make_unique<LibusbDevice>(std::move(handle), *interface);
    }
};

}  // namespace

std::unique_ptr<UsbDriver> CreateLibusbDriver() {
    return std::make_unique<LibusbDriver>();
}

}  // namespace velmor
